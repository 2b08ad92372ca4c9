/*
 * Paints a progress bar as a track, a label and a bar, with skins where they are found and plain
 * shapes otherwise. Each paint first puts the range in order, because the percentage and the bar's
 * width both come from it. The label is drawn twice, under the bar and again over it in another
 * colour, so that it stays legible where the bar crosses it. In marquee mode, a block moves along
 * the track instead, one step per paint.
 */
#include "tgwin/controls/progress.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "common/win/gdi.h"
#include "tgwin/graphics/fills.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/window/text_dc_state.h"
#include "tgwin/window/text_drawing.h"

namespace {

constexpr COLORREF kOutlineColor = RGB(0x70, 0x70, 0x70);
constexpr COLORREF kBarColor = RGB(0x42, 0x61, 0x90);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr int kFullPercent = 100;
constexpr int kCornerSize = 2;
constexpr int kMarqueeStep = 10;
constexpr int kMarqueeLength = 40;
constexpr TgTextLook kLabelLook = {.format = DT_SINGLELINE | DT_VCENTER | DT_CENTER};

void DrawOutline(HDC dc, const RECT& rect) {
  const UniquePen pen{CreatePen(PS_SOLID, 1, kOutlineColor)};
  const ScopedSelect selected{dc, pen.get()};
  RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, kCornerSize, kCornerSize);
}

void DrawPlainBar(HDC dc, const RECT& rect) {
  if (TgIsEmpty(rect)) return;
  DrawOutline(dc, rect);
  TgFillSolid(dc, rect, kBarColor);
}

}  // namespace

void TgMarquee::Advance(int track_length) {
  // The block first grows to 40, then its left end follows: on a track of 100, 0 to 40 becomes 10
  // to 50. The second test lets the left end move on a track shorter than 40. At the far end, the
  // block shrinks until it is gone, and then starts over.
  if (right >= kMarqueeLength || right >= track_length) left += kMarqueeStep;
  right = std::min(right + kMarqueeStep, track_length);
  if (left >= track_length) *this = {};
}

HRESULT CTgProgress::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"bgskin", AsText(track_skin_), kTgStored},
      {"posskin", AsText(bar_skin_), kTgStored},
      {"skinposx", AsLength(skin_inset_), kTgChanged},
      {"min", AsNumber(minimum_), kTgChanged},
      {"max", AsNumber(maximum_), kTgChanged},
      {"value", AsNumber(value_), kTgChanged},
      {"showpercent", AsNumber(shows_percent_), kTgChanged},
      {"progressbar", AsNumber(is_marquee_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

std::wstring CTgProgress::GetLabel(int percent) const { return Format(L"%d%%", percent); }

int CTgProgress::GetBarInset(bool skinned) const {
  // Limited to half the width, so that the two insets cannot turn the bar inside out.
  return skinned ? std::min(skin_inset_, TgWidth(GetRect()) / 2) : kPlainInset;
}

void CTgProgress::OnPaint(HDC dc) {
  const TgTextDcState text_state{*this, dc};
  DrawTrack(dc);
  // Must precede GetShareOf, which counts on a value within the range to stay between 0 and the
  // whole.
  SettleRange();
  const std::wstring label = GetLabel(GetShareOf(kFullPercent));
  if (shows_percent_) TgDrawText(dc, label, GetRect(), kLabelLook);
  const RECT bar = is_marquee_ ? DrawMarquee(dc) : DrawBar(dc);
  if (!shows_percent_) return;

  const ScopedDcState saved{dc};
  // Limits the second label to the bar, and the saved state undoes both clip and colour.
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  SetTextColor(dc, TgColorOr(GetPlainBackgroundColor(), kWhite));
  TgDrawText(dc, label, GetRect(), kLabelLook);
}

SIZE CTgProgress::OnMeasure(SIZE available, bool bounded) {
  SIZE size = CTgWindow::OnMeasure(available, bounded);
  // The track's skin dictates the height; the width stays as the base measured it.
  if (const CTgSkinBase* skin = TgSkinTable::Find(track_skin_)) size.cy = skin->GetSize().cy;
  return size;
}

void CTgProgress::SettleRange() {
  if (maximum_ == minimum_) return;
  // std::clamp needs its bounds in order: a minimum of 100 and a maximum of 0 become 0 to 100.
  if (maximum_ < minimum_) std::swap(minimum_, maximum_);
  value_ = std::clamp(value_, minimum_, maximum_);
}

// In whole numbers: as a floating-point ratio, 29 of 100 would come out as 28%.
int CTgProgress::GetShareOf(int whole) const {
  // An empty range would divide by zero, so it counts as no progress. Otherwise, 45 in a range of
  // 20 to 70 with a whole of 200 gives 200 * 25 / 50 = 100.
  if (maximum_ == minimum_) return 0;
  return static_cast<int>(int64_t{whole} * (value_ - minimum_) / (maximum_ - minimum_));
}

void CTgProgress::DrawTrack(HDC dc) const {
  CTgSkinBase* skin = TgSkinTable::Find(track_skin_);
  if (!skin) return DrawOutline(dc, GetRect());
  skin->Draw(dc, GetRect(), kTgNormalFrame);
}

RECT CTgProgress::DrawMarquee(HDC dc) {
  const RECT& rect = GetRect();
  const int start = rect.left + kPlainInset;
  marquee_.Advance(rect.right - start);
  DrawPlainBar(dc, {start + marquee_.left, rect.top + kPlainInset, start + marquee_.right,
                    rect.bottom - kPlainInset});
  // The whole control counts as the bar here, so the second label covers the first entirely.
  return rect;
}

RECT CTgProgress::DrawBar(HDC dc) const {
  CTgSkinBase* skin = TgSkinTable::Find(bar_skin_);
  RECT bar = GetRect();
  // Keeps a skin at its own height, centred: 8 in a control of 20 leaves 6 above and below. A skin
  // taller than the control gives a negative inset, and the bar grows past the edges.
  const int vertical_inset = skin ? (TgHeight(bar) - skin->GetSize().cy) / 2 : kPlainInset;
  InflateRect(&bar, -GetBarInset(skin != nullptr), -vertical_inset);
  // Taken from the width left after the insets, so a full bar ends at the right inset.
  bar.right = bar.left + GetShareOf(TgWidth(bar));
  if (skin) {
    skin->Draw(dc, bar, kTgNormalFrame);
  } else {
    DrawPlainBar(dc, bar);
  }
  return bar;
}

HRESULT CTgProgressEx::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"extendtext", AsText(suffix_), kTgStored},
      {"posimg_left", AsLength(bar_inset_), kTgChanged},
  };
  return TgSetAttribute(CTgProgress::SetAttribute(name, value, loading), attributes, name, value);
}

// The suffix follows the percent sign, and both drawings of the label include it.
std::wstring CTgProgressEx::GetLabel(int percent) const {
  return CTgProgress::GetLabel(percent) + suffix_;
}
