#pragma once

#include <string_view>

#include "common/win/critical_section.h"
#include "common/win/handles.h"

namespace sim {

// The objects that a stand-in has handed out to be released, and that have not been. While there
// are any, an event of this process named for the stand-in is signalled, so that a test can see
// whether the module still holds one. Any thread may count.
class HeldObjects {
 public:
  // By file name without ".dll", as the hang switch names the stand-ins.
  explicit HeldObjects(std::wstring_view component);
  HeldObjects(const HeldObjects&) = delete;
  HeldObjects& operator=(const HeldObjects&) = delete;

  void Add();
  void Remove();

 private:
  CriticalSection lock_;  // Guards count_.
  int count_ = 0;
  UniqueHandle held_;
};

// Whether the module holds an object of the stand-in in this process.
bool HoldsObjectsOf(std::wstring_view component);

}  // namespace sim
