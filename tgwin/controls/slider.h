#pragma once

#include <string>

#include "tgwin/graphics/geometry.h"
#include "tgwin/window/notifications.h"
#include "tgwin/window/window.h"

// A thumb that is dragged along a background, for a percentage. The host may refuse each change.
class TgSlider : public CTgWindow {
 public:
  static constexpr char kTag[] = "slider";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  // A drag ends when kTgPushed, and only that, is removed.
  DWORD ModifyState(DWORD add, DWORD remove) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  int percent() const { return percent_; }

 protected:
  void OnPaint(HDC dc) override;
  void OnPlace(const WINDOWPOS& placement) override;

 private:
  void OnButtonDown(POINT point);
  void OnMouseMove(POINT point);

  void SetPercent(int percent);
  void PlaceThumb();
  int GetThumbWidth() const;

  // How far the thumb can go.
  int GetTravel() const;
  int GetPercentAt(int thumb_left) const;

  // Moves the thumb as far as the track and the host allow. False when it had nowhere to go.
  bool OfferThumbAt(int left);

  // False when the host refuses.
  bool NotifyHost(TgNotifyCode code, int old_percent, int new_percent) const;

  int percent_ = 0;
  RECT thumb_{};
  int drag_offset_ = 0;  // From the thumb's left edge to where it was last seized.
  bool dragging_ = false;
  bool thumb_hovered_ = false;

  std::string background_skin_;
  std::string thumb_skin_;
  TgMargins background_margins_;
};
