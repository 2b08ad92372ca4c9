#include <algorithm>
#include <utility>

#include "common/text.h"
#include "common/win/gdi.h"
#include "tgwin/core/markup.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/container_wnd.h"
#include "tgwin/window/text_drawing.h"
#include "tgwin/window/window.h"

// How a CTgWindow comes by its rectangle.

namespace {

// Where wrapped text may reach down to while it is measured.
constexpr int kLowestTextBottom = 32767;

// The first non-zero answer of the control, its parent, and so on.
template <typename Ask>
auto AskUpwards(const CTgWindow& control, Ask ask) {
  auto answer = ask(control);
  for (TgWindowPtr next = control.GetParent(); next && !answer; next = next->GetParent()) {
    answer = ask(*next);
  }
  return answer;
}

}  // namespace

CTgWindow::Extent CTgWindow::Extent::Parse(std::string_view text) {
  if (const int length = TgParseLength(text); length > 0) return {kFixed, length};
  return {text == "full" ? kFull : kContent};
}

int CTgWindow::Extent::Resolve(int measured, int available) const {
  if (mode == kFull) return std::max(available, 0);
  return mode == kFixed ? length : measured;
}

void CTgWindow::ParsePos(std::string_view text, bool loading) {
  if (text.empty()) return;
  pos_ = TgPos::Parse(text);
  if (!pos_.empty()) width_ = height_ = {Extent::kContent};
  for (TgPosItem& item : pos_.items) item.value = ScaleLength(item.value);
  if (!loading) RequestReposition();
}

void CTgWindow::LoadExtents(const TiXmlElement& element) {
  width_ = Extent::Parse(ViewOf(element.Attribute("width")));
  height_ = Extent::Parse(ViewOf(element.Attribute("height")));
  rect_.right = rect_.left + width_.length;
  rect_.bottom = rect_.top + height_.length;
  FitToContent();
  floating_ = TgParseInt(ViewOf(element.Attribute("float"))) != 0;
}

void CTgWindow::FitToContent() {
  const bool fits_width = width_.mode == Extent::kContent;
  const bool fits_height = height_.mode == Extent::kContent;
  if (pos_.has_size() || (!fits_width && !fits_height)) return;
  const SIZE size = QuerySize();
  if (fits_width) rect_.right = rect_.left + size.cx;
  if (fits_height) rect_.bottom = rect_.top + size.cy;
}

void CTgWindow::SetInnerText(std::wstring text) {
  text_ = std::move(text);
  FitToContent();
}

SIZE CTgWindow::QuerySize(SIZE available, bool bounded) {
  SendMessage(WM_NCCALCSIZE, bounded, reinterpret_cast<LPARAM>(&available));
  return available;
}

void CTgWindow::Place(POINT origin, SIZE available, UINT flags) {
  WINDOWPOS placement{nullptr, nullptr, origin.x, origin.y, available.cx, available.cy, flags};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&placement));
}

void CTgWindow::RequestReposition() {
  if (const auto container = GetContainer()) container->PositionChild(*KeepAlive());
}

void CTgWindow::OnPlace(const WINDOWPOS& placement) {
  OffsetRect(&rect_, placement.x - rect_.left, placement.y - rect_.top);
  const SIZE size = QuerySize({placement.cx, placement.cy}, /*bounded=*/true);
  rect_ = TgRectAt(placement.x, placement.y, width_.Resolve(size.cx, placement.cx),
                   height_.Resolve(size.cy, placement.cy));
}

SIZE CTgWindow::OnMeasure(SIZE available, bool bounded) {
  if (pos_.has_size()) return pos_.ResolveSize(available);
  const TgStyle& style = GetStyle();
  RECT room =
      style.Inner(bounded ? TgRectAt(rect_.left, rect_.top, available.cx, available.cy) : rect_);
  if (style.text_mode & DT_WORDBREAK) room.bottom = kLowestTextBottom;
  const SIZE size = MeasureText(TgSizeOf(room));
  return {size.cx + 2 * style.x_margin, size.cy + 2 * style.y_margin};
}

SIZE CTgWindow::MeasureText(SIZE room) const {
  if (text_.empty()) return {};
  const UniqueMemoryDc dc{CreateCompatibleDC(nullptr)};
  const ScopedSelect font{dc.get(), GetMeasuringFont()};
  const TgStyle& style = GetStyle();
  if (!style.gdiplus_measuring) return TgMeasureText(dc.get(), text_, room, style.text_mode);
  const TgWindowPtr parent = GetParent();
  return TgMeasureTextWithGdiplus(dc.get(), text_, parent ? TgSizeOf(parent->rect_) : room);
}

HFONT CTgWindow::GetMeasuringFont() const {
  TgFontPool& fonts = TgFontPool::Instance();
  if (HasState(kTgHovered)) {
    const uint16_t key =
        AskUpwards(*this, [](const CTgWindow& control) { return control.GetStyle().hover_font; });
    if (key) return fonts.GetFont(key, IsDpiScaled());
  }
  const HFONT font = AskUpwards(
      *this, [](const CTgWindow& control) { return control.GetFont(/*with_default=*/false); });
  return font ? font : fonts.GetFont(kTgBaseFont, IsDpiScaled());
}
