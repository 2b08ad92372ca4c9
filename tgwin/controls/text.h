#pragma once

#include "tgwin/window/window.h"

// The controls that are their style and their text, and nothing more.

class CTgStatic : public CTgWindow {
 public:
  static constexpr char kTag[] = "text";

  const char* GetClassName() const override { return kTag; }
};

class CTgLink : public CTgWindow {
 public:
  static constexpr char kTag[] = "link";

  const char* GetClassName() const override { return kTag; }
};

class CTgButton : public CTgWindow {
 public:
  static constexpr char kTag[] = "button";

  const char* GetClassName() const override { return kTag; }
  bool NeedRedrawOnStateChange() const override { return true; }
};
