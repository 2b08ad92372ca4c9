#pragma once

#include <windows.h>

// The state bits of a control.
inline constexpr DWORD kTgHovered = 0x01;
inline constexpr DWORD kTgPushed = 0x02;
inline constexpr DWORD kTgChecked = 0x04;
inline constexpr DWORD kTgHidden = 0x08;
inline constexpr DWORD kTgDisabled = 0x10;

// The frames of a skin that has a picture for each state.
enum TgStateFrame { kTgNormalFrame, kTgHoveredFrame, kTgPushedFrame, kTgDisabledFrame };

constexpr TgStateFrame TgFrameOfState(DWORD state) {
  if (state & kTgDisabled) return kTgDisabledFrame;
  if (state & kTgPushed) return kTgPushedFrame;
  return state & kTgHovered ? kTgHoveredFrame : kTgNormalFrame;
}
