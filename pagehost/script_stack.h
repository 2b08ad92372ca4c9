#pragma once

#include <string>

#include "pagehost/lm_api.h"

// Reading and leaving values on a script machine's stack, for native functions.

// A native function finds `this` at position 1 and its arguments from position 2 on.
inline constexpr SQInteger kSqThis = 1;
inline constexpr SQInteger kSqFirstArgument = 2;

// What a native function answers.
inline constexpr SQInteger kSqNoValue = 0;
inline constexpr SQInteger kSqOneValue = 1;

// A native function's arguments, counted from 0. One that is missing or of another type reads as
// 0, the fallback or the empty text; a float reads as its whole part.
class SqArguments {
 public:
  explicit SqArguments(HSQUIRRELVM vm) : vm_(vm), top_(LmApi().sq_gettop(vm)) {}

  int Int(int index) const;
  bool Bool(int index, bool fallback = false) const;
  // Never null. Valid until the function returns.
  const wchar_t* String(int index) const;

 private:
  bool Has(int index) const { return kSqFirstArgument + index <= top_; }

  HSQUIRRELVM vm_;
  SQInteger top_;
};

// These push one value and answer how many they left, so a native function can end with
// `return SqPush(vm, result)`. With an engine that lacks the entry they leave none.
SQInteger SqPush(HSQUIRRELVM vm, int value);
SQInteger SqPush(HSQUIRRELVM vm, bool value);
SQInteger SqPush(HSQUIRRELVM vm, const wchar_t* text);
inline SQInteger SqPush(HSQUIRRELVM vm, const std::wstring& text) {
  return SqPush(vm, text.c_str());
}
SQInteger SqPushTable(HSQUIRRELVM vm);
SQInteger SqPushArray(HSQUIRRELVM vm);

// Puts the stack back to its present height at the end of the scope.
class [[nodiscard]] SqStackScope {
 public:
  explicit SqStackScope(HSQUIRRELVM vm) : vm_(vm), top_(LmApi().sq_gettop(vm)) {}
  SqStackScope(const SqStackScope&) = delete;
  SqStackScope& operator=(const SqStackScope&) = delete;
  ~SqStackScope() {
    if (LmApi().sq_gettop) LmApi().sq_settop(vm_, top_);
  }

  // The machine checks no position that it is given, and an engine that lacks an entry pushes less
  // than was meant: ask this before anything that consumes values.
  bool HasGrownBy(SQInteger count) const { return LmApi().sq_gettop(vm_) == top_ + count; }

 private:
  HSQUIRRELVM vm_;
  SQInteger top_;
};

// Moves the name and the value on top of the stack into the table or class below them.
void SqNewSlot(HSQUIRRELVM vm);

// Adds a slot to the table on top of the stack.
template <typename Value>
void SqSetSlot(HSQUIRRELVM vm, const wchar_t* name, const Value& value) {
  const SqStackScope scope{vm};
  if (SqPush(vm, name) && SqPush(vm, value)) SqNewSlot(vm);
}

// Moves the value on top of the stack to the end of the array below it.
void SqAppendToArray(HSQUIRRELVM vm);
