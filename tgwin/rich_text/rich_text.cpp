#include "tgwin/rich_text/rich_text.h"

#include <algorithm>
#include <utility>

#include "tgwin/pools/font_pool.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/notifications.h"

namespace {

constexpr TgMarkupDialect kPlainDialect{.has_sizes = true, .has_link_colors = true};
constexpr TgMarkupDialect kExtendedDialect{
    .gdiplus = true, .has_images = true, .scales_breaks = true};

}  // namespace

bool CTgRichText::Load(const TiXmlElement* element) {
  if (!CTgWindow::Load(element)) return false;
  SetMarkup(*element);
  return true;
}

HRESULT CTgRichText::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"defaultfont", AsHex(default_font_), kTgChanged},
      {"linkclass", [&] { link_colors_ = TgStyle::Find(value).colors; }, kTgChanged},
      {"forcecursor", AsNumber(forces_hand_cursor_), kTgChanged},
      {"adjustpos", AsNumber(lifted_), kTgChanged},
      {"autoadjustyahei", AsNumber(lifts_for_yahei_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgRichText::OnSetCursor() {
  SetCursor(LoadCursorW(nullptr, hovered_ || forces_hand_cursor_ ? IDC_HAND : IDC_ARROW));
}

TgReply CTgRichText::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      Hover(FindLink(TgUnpackPoint(lparam)));
      return 0;
    case WM_MOUSELEAVE:
      Hover(std::nullopt);
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = hovered_;
      return 0;
    case WM_LBUTTONUP:
      ReleaseLink();
      return 0;
    default:
      return CTgWindow::OnMessage(message, wparam, lparam);
  }
}

void CTgRichText::SetMarkup(const TiXmlElement& element) {
  markup_ = std::make_unique<TiXmlElement>(element);
  ForgetLinks();
}

void CTgRichText::OnPaint(HDC dc) {
  if (lifts_for_yahei_ && !lifted_ && TgFontPool::Instance().IsYaHeiFace()) LiftForYaHei();
  PaintMarkup(dc, kPlainDialect);
}

void CTgRichText::OnPlace(const WINDOWPOS& placement) {
  CTgWindow::OnPlace(placement);
  lifted_ = margins_taken_off_ = false;
  ForgetLinks();
}

void CTgRichText::PaintMarkup(HDC dc, const TgMarkupDialect& dialect) {
  if (!markup_) return;
  const RECT rect = GetTextRect();
  const ScopedDcState state{dc};
  IntersectClipRect(dc, rect.left, rect.top, std::max(rect.left, rect.right),
                    std::max(rect.top, rect.bottom));

  TgMarkupPainter painter{dc, dialect, GetStyle(), {rect, default_font_, IsDpiScaled()}};
  std::vector<TgRichTextLink> links = painter.Paint(*markup_);
  if (!std::exchange(laid_out_, true)) links_ = std::move(links);
  for (size_t i = 0; i < links_.size(); ++i) painter.DrawLink(links_[i], ChooseLinkColor(i));
}

RECT CTgRichText::GetTextRect() const {
  return margins_taken_off_ ? GetRect() : GetStyle().Inner(GetRect());
}

void CTgRichText::LiftForYaHei() {
  TgFontPool& fonts = TgFontPool::Instance();
  const UINT format = GetStyle().text_mode;
  RECT rect = GetTextRect();
  if ((format & DT_BOTTOM) || !(format & DT_VCENTER)) {
    const HFONT font = fonts.GetFont(default_font_, IsDpiScaled());
    const RECT line = fonts.LiftYaHeiLine(rect, fonts.GetHeightOffset(font, IsDpiScaled()));
    OffsetRect(&rect, 0, line.top - rect.top);
    if (format & DT_BOTTOM) rect = line;
  }
  SetRect(rect);
  lifted_ = margins_taken_off_ = true;
}

COLORREF CTgRichText::ChooseLinkColor(size_t index) const {
  const TgRichTextLink& link = links_[index];
  const COLORREF base = IsDisabledDeep() ? link_colors_.disabled_text : link_colors_.text;
  if (index != hovered_) return TgColorOr(link.color, base);
  const COLORREF hover = link_colors_.text != kTgNoColor ? link_colors_.hover_text : kTgNoColor;
  return TgColorOr(link.hover_color, TgColorOr(hover, base));
}

CTgRichText::LinkIndex CTgRichText::FindLink(POINT point) const {
  for (size_t i = 0; i < links_.size(); ++i) {
    const RECT rect = links_[i].box.Truncated();
    if (PtInRect(&rect, point)) return i;
  }
  return std::nullopt;
}

void CTgRichText::Hover(LinkIndex index) {
  const LinkIndex previous = std::exchange(hovered_, index);
  if (previous == index) return;
  if (previous) NotifyRedraw(links_[*previous].box.Truncated());
  // Not `index`: the host may have replaced the links meanwhile.
  if (hovered_) NotifyRedraw(links_[*hovered_].box.Truncated());
}

void CTgRichText::ReleaseLink() {
  const LinkIndex pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || pressed != hovered_) return;
  TgControlNotice notice{TgHostHeader(host(), kTgNotifyClick), links_[*pressed].id, GetClassName()};
  TgSendNotice(GetClickReceiver(), notice.header);
}

void CTgRichText::ForgetLinks() {
  links_.clear();
  laid_out_ = false;
  hovered_ = pressed_ = std::nullopt;
}

void CTgRichTextEx::OnPaint(HDC dc) { PaintMarkup(dc, kExtendedDialect); }
