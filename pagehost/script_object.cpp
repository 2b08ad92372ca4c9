#include "pagehost/script_object.h"

#include <utility>

#include "pagehost/lm_api.h"

SqObject::SqObject(HSQUIRRELVM vm) : vm_(vm) { LmApi().sq_resetobject(&handle_); }

SqObject::SqObject(SqObject&& other) noexcept
    : vm_(other.vm_), handle_(std::exchange(other.handle_, {})) {}

SqObject::~SqObject() { Release(); }

void SqObject::TakeStackTop() {
  if (!LmApi().sq_addref) return;
  SqObjectHandle top;
  LmApi().sq_getstackobj(vm_, -1, &top);
  LmApi().sq_addref(vm_, &top);
  Release();
  handle_ = top;
}

void SqObject::Push() const { LmApi().sq_pushobject(vm_, handle_); }

void SqObject::Release() {
  if (*this) LmApi().sq_release(vm_, &handle_);
  LmApi().sq_resetobject(&handle_);
}
