#pragma once

#include <memory>
#include <vector>

#include "tgwin/rich_text/element_objects.h"
#include "tgwin/window/window.h"

// What a "richtext2" sends to its host window with kTgNotifyClick, kTgNotifyMouseMove and
// kTgNotifyMouseLeave.
struct TgRichObjectNotice {
  NMHDR header{};
  int id = 0;  // The object's.
};

// Lays its child elements "text", "break" and "offset" out line by line. Each text has its own
// style, and reacts to the mouse by itself.
class CTgRichText2Wnd : public CTgWindow, public ITgRichtextContainerWnd {
 public:
  static constexpr char kTag[] = "richtext2";

  // Shared, as a notification about an object may come back with the content replaced.
  using ObjectPtr = std::shared_ptr<CTgRichtextObjBase>;

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void OnSetCursor() override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  HWND GetHostHwnd() const override { return host(); }
  void Repaint() override { Redraw(); }
  void RepaintRect(const TgFloatRect& rect) override { NotifyRedraw(rect.Covering()); }
  int GetLineHeight() const override;
  void RequestLayout() override { needs_layout_ = true; }

  // Replaces the content by `first`, which may be null, and its siblings. Does not redraw.
  void LoadObjects(const TiXmlElement* first);

  // Makes ContentRect known before the first paint.
  void LayoutWithMemoryDc();
  RECT ContentRect() const;

  const std::vector<ObjectPtr>& objects() const { return objects_; }

 protected:
  void OnPaint(HDC dc) override;
  void OnPlace(const WINDOWPOS& placement) override;
  void OnDestroy() override;

 private:
  void Layout(HDC dc);
  void ClipToRect(HDC dc) const;
  ObjectPtr FindObject(const Gdiplus::PointF& point) const;
  std::vector<ObjectPtr> CopyObjects() const { return objects_; }

  void OnMouseMove(const Gdiplus::PointF& point);
  void OnButtonDown(const Gdiplus::PointF& point);
  void OnButtonUp(const Gdiplus::PointF& point);
  void OnMouseLeave();
  ObjectPtr ReleasePressed();

  bool follows_viewport_ = false;
  bool hovers_as_one_ = false;
  bool needs_layout_ = true;
  const TgStyle* style_in_use_ = nullptr;  // While laying out or painting.

  std::vector<ObjectPtr> objects_;
  ObjectPtr hovered_;
  ObjectPtr pressed_;
};
