#pragma once

#include "sdk/page_engine.h"

// A counted reference to one script object. It must not outlive its machine.
class SqObject {
 public:
  explicit SqObject(HSQUIRRELVM vm);
  SqObject(SqObject&& other) noexcept;
  SqObject& operator=(SqObject&&) = delete;
  ~SqObject();

  // Refers to the object on top of the stack, which stays there, in place of the one before.
  void TakeStackTop();
  void Push() const;

  HSQUIRRELVM vm() const { return vm_; }
  explicit operator bool() const { return handle_.type != SqType::kNull; }

 private:
  void Release();

  HSQUIRRELVM vm_;
  SqObjectHandle handle_;
};
