#pragma once

#include <cstdint>
#include <optional>

#include "tgwin/lists/scroll_thumb.h"
#include "tgwin/window/window.h"

// A thin vertical scroll bar, drawn without images. Positions count pixels of the content. What the
// mouse does to it goes to its parent as TGM_SCROLL_MOVED and TGM_SCROLLBAR_BUTTON.
class CTgScrollBarBase : public CTgWindow {
 public:
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  int HitTest(POINT point, bool flag) override;
  bool NeedRedrawOnStateChange() const override { return true; }
  bool Paint(HDC dc, HRGN clip) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // The visible length and that of the content. The bar hides while the content fits.
  virtual void SetRange(int page, int total);

  // Ignores a position outside the range. The parent is not told.
  void SetPos(int position);

  // Moves the thumb, as far as the track allows, and tells the parent.
  virtual void ScrollByPixels(int distance);
  virtual void UpdateThumb();

  // Between pixels of the track and of the content, rounded away from zero.
  virtual int PixelsToPos(int distance) const;
  virtual int PosToPixels(int position) const;

  // The nearest position within the range.
  int ClampPos(int64_t position) const;

  int position() const { return position_; }
  int range() const { return range_; }
  const RECT& thumb() const { return thumb_; }

 protected:
  // Where the thumb's top is at position 0.
  virtual int GetThumbOrigin() const = 0;

  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE, bool) override { return {bar_width_, 0}; }
  void OnPlace(const WINDOWPOS& placement) override;

 private:
  static constexpr int kShortestThumb = 20;

  void OnButtonDown(POINT point);
  void DragTo(int y);
  void MoveThumb();
  int GetTravel() const;
  void TellParent(UINT message, int value) const;

  int page_ = 0;
  int total_ = 0;
  int range_ = 0;
  int position_ = 0;

  RECT thumb_{};
  int thumb_length_ = kShortestThumb;
  std::optional<int> drag_y_;  // Of the last step, while the thumb is dragged.

  int bar_width_ = 11;
  bool permanently_hidden_ = false;  // It still scrolls.
  TgThumbLook look_;
};

// The bar of a list, whose top is that of the list's own coordinates.
class CTgWindowScollBar : public CTgScrollBarBase {
 public:
  static constexpr char kTag[] = "listscrollbar";

  const char* GetClassName() const override { return kTag; }

 protected:
  int GetThumbOrigin() const override { return 0; }
};

// A bar that may lie anywhere in its parent.
class CTgScrollBar : public CTgScrollBarBase {
 public:
  static constexpr char kTag[] = "scrollbar";

  const char* GetClassName() const override { return kTag; }

 protected:
  int GetThumbOrigin() const override { return GetRect().top; }
};
