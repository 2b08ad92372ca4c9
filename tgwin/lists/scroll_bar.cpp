#include "tgwin/lists/scroll_bar.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/messages.h"
#include "tgwin/window/text_dc_state.h"

namespace {

constexpr TgMargins kThumbMargins{.left = 2, .right = 2};

int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// value * numerator / denominator, or 0 for a denominator of 0.
int ScaleAwayFromZero(int64_t value, int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  const int64_t product = value * numerator;
  const int64_t size = (std::abs(product) + std::abs(denominator) - 1) / std::abs(denominator);
  return Saturate((product < 0) == (denominator < 0) ? size : -size);
}

}  // namespace

HRESULT CTgScrollBarBase::SetAttribute(std::string_view name, std::string_view value,
                                       bool loading) {
  const TgAttribute attributes[] = {
      {"color_bar", AsHex(look_.color), kTgStored},
      {"color_bar_hv", AsHex(look_.hot_color), kTgStored},
      {"color_bar_border", AsHex(look_.border_color), kTgStored},
      {"rectanglebar", AsNumber(look_.square_ends), kTgStored},
      {"barwidth", AsLength(bar_width_), kTgStored},
      {"permanent_hide", AsNumber(permanently_hidden_), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

int CTgScrollBarBase::HitTest(POINT point, bool flag) {
  return permanently_hidden_ ? 0 : CTgWindow::HitTest(point, flag);
}

bool CTgScrollBarBase::Paint(HDC dc, HRGN clip) {
  if (permanently_hidden_ || !MeetsClip(clip)) return false;
  const TgTextDcState text_state{*this, dc};
  SendMessage(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  return true;
}

TgReply CTgScrollBarBase::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(TgUnpackPoint(lparam));
      TellParent(TGM_SCROLLBAR_BUTTON, WM_LBUTTONDOWN);
      return 0;
    case WM_MOUSEMOVE:
      DragTo(TgUnpackPoint(lparam).y);
      return 0;
    case WM_LBUTTONUP:
      drag_y_.reset();
      TellParent(TGM_SCROLLBAR_BUTTON, WM_LBUTTONUP);
      return 0;
    case WM_MOUSELEAVE:
      drag_y_.reset();
      return 0;
    default:
      return CTgWindow::OnMessage(message, wparam, lparam);
  }
}

void CTgScrollBarBase::SetRange(int page, int total) {
  page_ = page;
  total_ = total;
  range_ = std::max(Saturate(int64_t{total} - page), 0);
  position_ = ClampPos(position_);
  Show(range_ > 0);
  UpdateThumb();
}

void CTgScrollBarBase::SetPos(int position) {
  if (position != ClampPos(position)) return;
  position_ = position;
  UpdateThumb();
}

void CTgScrollBarBase::ScrollByPixels(int distance) {
  if (distance == 0) return;
  const int room_above = GetRect().top - thumb_.top;
  const int room_below = GetRect().bottom - thumb_.bottom;
  distance = distance < room_above ? room_above : std::min(distance, room_below);

  const int old_position = position_;
  position_ = ClampPos(int64_t{position_} + PixelsToPos(distance));
  MoveThumb();
  TellParent(TGM_SCROLL_MOVED, position_ - old_position);
}

void CTgScrollBarBase::UpdateThumb() {
  if (IsHidden() || total_ == 0) return;
  const int length = TgClampLength(int64_t{TgHeight(GetRect())} * page_ / total_);
  thumb_length_ = std::max(length, kShortestThumb);
  MoveThumb();
}

int CTgScrollBarBase::PixelsToPos(int distance) const {
  return ScaleAwayFromZero(distance, range_, GetTravel());
}

int CTgScrollBarBase::PosToPixels(int position) const {
  return ScaleAwayFromZero(position, GetTravel(), range_);
}

int CTgScrollBarBase::ClampPos(int64_t position) const {
  return static_cast<int>(std::clamp<int64_t>(position, 0, range_));
}

void CTgScrollBarBase::OnPaint(HDC dc) {
  TgDrawThumb(dc, thumb_, GetRect(), look_, HasState(kTgHovered | kTgPushed));
}

void CTgScrollBarBase::OnPlace(const WINDOWPOS& placement) {
  SetRect(TgRectAt(placement.x, placement.y, placement.cx, placement.cy));
  thumb_ = TgInset(GetRect(), kThumbMargins);
  UpdateThumb();
}

void CTgScrollBarBase::OnButtonDown(POINT point) {
  const RECT grip{GetRect().left, thumb_.top, GetRect().right, thumb_.bottom};
  drag_y_.reset();
  if (PtInRect(&grip, point)) {
    drag_y_ = point.y;
  } else if (PtInRect(&GetRect(), point)) {
    ScrollByPixels(point.y - (point.y < thumb_.top ? thumb_.top : thumb_.bottom));
  }
}

void CTgScrollBarBase::DragTo(int y) {
  if (drag_y_) ScrollByPixels(y - std::exchange(*drag_y_, y));
}

void CTgScrollBarBase::MoveThumb() {
  thumb_.top = GetThumbOrigin() + PosToPixels(position_);
  thumb_.bottom = thumb_.top + thumb_length_;
}

int CTgScrollBarBase::GetTravel() const { return TgHeight(GetRect()) - thumb_length_; }

void CTgScrollBarBase::TellParent(UINT message, int value) const {
  if (const TgWindowPtr parent = GetParent()) parent->SendMessage(message, value);
}
