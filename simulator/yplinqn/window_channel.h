#pragma once

#include "sdk/plinq.h"

// The only window that answers is the small float window. It keeps the user's record in
// data\float_window.json beside this library.
class WindowChannel final : public IPlinqWindowChannel {
 public:
  void Release() override;
  void Bind(const wchar_t* target) override;
  void Unbind() override;
  int Call(const wchar_t* method, IPlinqValueSet* arguments, IPlinqValueSet* results) override;

 private:
  bool bound_ = false;
};
