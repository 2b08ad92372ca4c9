#pragma once

#include <windows.h>

#include <optional>

#include "tgwin/window/window.h"

// Gives a device context the font and the colours of a control's text, as its state calls for, for
// one scope.
class [[nodiscard]] TgTextDcState {
 public:
  TgTextDcState(const CTgWindow& control, HDC dc) : dc_(dc) { Apply(control); }
  TgTextDcState(const TgTextDcState&) = delete;
  TgTextDcState& operator=(const TgTextDcState&) = delete;
  ~TgTextDcState() { Restore(); }

  // The control's rectangle less its style's margins.
  const RECT& text_rect() const { return text_rect_; }

 private:
  void Apply(const CTgWindow& control);
  void Restore() const;

  HDC dc_;
  RECT text_rect_{};

  // What was replaced.
  HGDIOBJ font_ = nullptr;
  std::optional<COLORREF> text_color_;
  std::optional<int> background_mode_;
  std::optional<COLORREF> background_color_;
};
