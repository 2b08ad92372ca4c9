#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tgwin/rich_text/markup_painter.h"
#include "tgwin/window/window.h"

// Shows the inline markup inside its own element (see TgMarkupPainter), drawn with GDI in the
// container's text colour. A click on a link goes to the parent of the host window.
class CTgRichText : public CTgWindow {
 public:
  static constexpr char kTag[] = "richtext";

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void OnSetCursor() override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // From now on shows a copy of the element's content. Does not redraw.
  void SetMarkup(const TiXmlElement& element);

  // None from a load, a placement or new markup until the next paint.
  const std::vector<TgRichTextLink>& links() const { return links_; }

 protected:
  void OnPaint(HDC dc) override;
  void OnPlace(const WINDOWPOS& placement) override;

  virtual HWND GetClickReceiver() const { return ::GetParent(host()); }
  void PaintMarkup(HDC dc, const TgMarkupDialect& dialect);

 private:
  using LinkIndex = std::optional<size_t>;

  RECT GetTextRect() const;
  void LiftForYaHei();
  COLORREF ChooseLinkColor(size_t index) const;
  LinkIndex FindLink(POINT point) const;
  void Hover(LinkIndex index);
  void ReleaseLink();
  void ForgetLinks();

  std::unique_ptr<TiXmlElement> markup_;
  uint16_t default_font_ = 0;
  TgColors link_colors_;
  bool forces_hand_cursor_ = false;

  bool lifts_for_yahei_ = true;
  bool lifted_ = false;
  bool margins_taken_off_ = false;  // Lifting shrinks the control to its text.

  bool laid_out_ = false;
  std::vector<TgRichTextLink> links_;
  LinkIndex hovered_;
  LinkIndex pressed_;
};

// The same drawn with GDI+, with pictures but without size steps or link colours of their own. A
// click on a link goes to the host window itself.
class CTgRichTextEx : public CTgRichText {
 public:
  static constexpr char kTag[] = "richtextex";

  const char* GetClassName() const override { return kTag; }

 protected:
  void OnPaint(HDC dc) override;
  HWND GetClickReceiver() const override { return host(); }
};
