#include "tgwin/controls/slider.h"

#include <algorithm>

#include "tgwin/skins/skin_table.h"
#include "tgwin/window/messages.h"

namespace {

constexpr int kFullPercent = 100;
constexpr int kThumbWidthWithoutSkin = 10;

}  // namespace

HRESULT TgSlider::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"sliderpos", [&] { SetPercent(TgParseLenientInt(value)); }, kTgStored},
      {"skinbg", AsText(background_skin_), kTgChanged},
      {"skin", AsText(thumb_skin_), kTgChanged},
      {"bgleftmargin", AsLength(background_margins_.left), kTgChanged},
      {"bgrightmargin", AsLength(background_margins_.right), kTgChanged},
      {"bgtopmargin", AsLength(background_margins_.top), kTgChanged},
      {"bgbottommargin", AsLength(background_margins_.bottom), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

DWORD TgSlider::ModifyState(DWORD add, DWORD remove) {
  const DWORD old_state = CTgWindow::ModifyState(add, remove);
  if (remove != kTgPushed) return old_state;
  const TgWindowPtr self = KeepAlive();
  dragging_ = false;
  Redraw();
  NotifyHost(kTgNotifySliderReleased, percent_, percent_);
  return old_state;
}

TgReply TgSlider::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(TgUnpackPoint(lparam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(TgUnpackPoint(lparam));
      return 0;
    case WM_MOUSELEAVE:
      thumb_hovered_ = false;
      Redraw();
      return 0;
    default:
      return CTgWindow::OnMessage(message, wparam, lparam);
  }
}

void TgSlider::OnPaint(HDC dc) {
  if (CTgSkinBase* background = TgSkinTable::Find(background_skin_)) {
    background->Draw(dc, TgInset(GetRect(), background_margins_), kTgNormalFrame);
  }
  if (CTgSkinBase* thumb = TgSkinTable::Find(thumb_skin_)) {
    const DWORD state = (dragging_ ? kTgPushed : 0) | (thumb_hovered_ ? kTgHovered : 0);
    thumb->Draw(dc, thumb_, TgFrameOfState(state));
  }
}

void TgSlider::OnPlace(const WINDOWPOS& placement) {
  CTgWindow::OnPlace(placement);
  PlaceThumb();
}

void TgSlider::OnButtonDown(POINT point) {
  dragging_ = true;
  if (PtInRect(&thumb_, point)) {
    drag_offset_ = point.x - thumb_.left;
  } else {
    OfferThumbAt(point.x - GetThumbWidth() / 2);
  }
  Redraw();
}

void TgSlider::OnMouseMove(POINT point) {
  thumb_hovered_ = PtInRect(&thumb_, point);
  if (!dragging_ || OfferThumbAt(point.x - drag_offset_)) Redraw();
}

void TgSlider::SetPercent(int percent) {
  percent = std::clamp(percent, 0, kFullPercent);
  if (percent == percent_) return;
  percent_ = percent;
  PlaceThumb();
}

void TgSlider::PlaceThumb() {
  const RECT& rect = GetRect();
  const int left = rect.left + static_cast<int>(int64_t{GetTravel()} * percent_ / kFullPercent);
  thumb_ = {left, rect.top, left + GetThumbWidth(), rect.bottom};
}

int TgSlider::GetThumbWidth() const {
  const CTgSkinBase* skin = TgSkinTable::Find(thumb_skin_);
  return skin ? skin->GetSize().cx : kThumbWidthWithoutSkin;
}

int TgSlider::GetTravel() const { return std::max(TgWidth(GetRect()) - GetThumbWidth(), 0); }

int TgSlider::GetPercentAt(int thumb_left) const {
  const int travel = GetTravel();
  if (travel == 0) return 0;
  return static_cast<int>(int64_t{thumb_left - GetRect().left} * kFullPercent / travel);
}

bool TgSlider::OfferThumbAt(int left) {
  const int track_left = GetRect().left;
  left = std::clamp(left, track_left, track_left + GetTravel());
  const int old_percent = GetPercentAt(thumb_.left);
  const int new_percent = GetPercentAt(left);
  if (left == thumb_.left) return false;
  if (new_percent == old_percent || NotifyHost(kTgNotifySliderMoving, old_percent, new_percent)) {
    percent_ = new_percent;
    OffsetRect(&thumb_, left - thumb_.left, 0);
  }
  return true;
}

bool TgSlider::NotifyHost(TgNotifyCode code, int old_percent, int new_percent) const {
  TgSliderNotice notice{TgHostHeader(host(), code), id(), old_percent, new_percent};
  TgSendNotice(host(), notice.header);
  return !notice.refused;
}
