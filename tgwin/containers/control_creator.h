#pragma once

#include <memory>
#include <string_view>

#include "tgwin/window/window.h"

// Makes the controls whose tags a container does not know itself.
class ITgControlCreator {
 public:
  // Null for an unknown tag.
  virtual std::unique_ptr<CTgWindow> CreateControl(std::string_view tag) = 0;

 protected:
  ~ITgControlCreator() = default;
};
