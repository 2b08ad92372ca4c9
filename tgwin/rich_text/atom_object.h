#pragma once

#include <windows.h>

#include <memory>

#include "tgwin/core/object.h"
#include "tgwin/rich_text/back_ends.h"

// What the objects of a "richtext2" need from their control.
class ITgRichtextContainerWnd {
 public:
  virtual HWND GetHostHwnd() const = 0;
  virtual void Repaint() = 0;
  virtual void RepaintRect(const TgFloatRect& rect) = 0;
  virtual int GetLineHeight() const = 0;
  virtual void RequestLayout() = 0;

 protected:
  ~ITgRichtextContainerWnd() = default;
};

// An element of a "richtext2", or one run of its text.
class ITgRichtextObj : public CTgObject {
 public:
  virtual void DrawRun(IRichTextGraphics& graphics) const = 0;

  // Empty until it is laid out.
  virtual const TgFloatRect& GetRect() const = 0;
  virtual void SetRect(const TgFloatRect& rect) = 0;
  virtual RECT GetIntRect() const = 0;

  // The object, or null.
  virtual ITgRichtextObj* HitTest(const Gdiplus::PointF& point) = 0;

  // True for a null region.
  virtual bool IntersectsClip(HRGN clip) const = 0;

  virtual const TgStyle& GetStyle() const = 0;
  virtual DWORD GetState() const = 0;
  virtual bool NeedRedrawOnStateChange() const = 0;

  // The back end for the object's style and state; null when there can be none.
  virtual std::unique_ptr<IRichTextGraphics> CreateGraphics(HDC dc) const = 0;

  // These go to the container. Without one they do nothing, and answer null or 0.
  virtual HWND GetHostHwnd() const = 0;
  virtual void Repaint() = 0;
  virtual void RepaintRect(const TgFloatRect& rect) = 0;
  virtual int GetLineHeight() const = 0;
  virtual void RequestLayout() = 0;
};

// A rectangle in a container, in the default style, that draws nothing.
class CTgRichAtomObj : public ITgRichtextObj {
 public:
  void Attach(ITgRichtextContainerWnd* container, bool dpi_scaled);

  // For an object that its container gives up while a notification may still be under way.
  void Detach() { container_ = nullptr; }

  void DrawRun(IRichTextGraphics&) const override {}
  const TgFloatRect& GetRect() const override { return rect_; }
  void SetRect(const TgFloatRect& rect) override { rect_ = rect; }
  RECT GetIntRect() const override { return rect_.Truncated(); }
  ITgRichtextObj* HitTest(const Gdiplus::PointF& point) override;
  bool IntersectsClip(HRGN clip) const override;

  const TgStyle& GetStyle() const override { return TgStyle::Find(""); }
  DWORD GetState() const override { return 0; }
  bool NeedRedrawOnStateChange() const override { return false; }
  std::unique_ptr<IRichTextGraphics> CreateGraphics(HDC dc) const override;

  HWND GetHostHwnd() const override { return container_ ? container_->GetHostHwnd() : nullptr; }
  void Repaint() override { RepaintRect(rect_); }
  void RepaintRect(const TgFloatRect& rect) override;
  int GetLineHeight() const override { return container_ ? container_->GetLineHeight() : 0; }
  void RequestLayout() override;

 protected:
  ITgRichtextContainerWnd* container() const { return container_; }
  bool dpi_scaled() const { return dpi_scaled_; }

 private:
  TgFloatRect rect_;
  ITgRichtextContainerWnd* container_ = nullptr;
  bool dpi_scaled_ = false;
};
