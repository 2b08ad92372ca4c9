#pragma once

#include <memory>
#include <string_view>

#include "tgwin/containers/control_creator.h"

// Makes the framework's controls beyond those that every container knows.
class CTgControlCreator final : public ITgControlCreator {
 public:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view tag) override;

  // Is asked for the tags that this one does not know. Borrowed; may be null.
  void set_next(ITgControlCreator* next) { next_ = next; }

 private:
  ITgControlCreator* next_ = nullptr;
};
