#include "pagehost/script_stack.h"

namespace {

constexpr SQInteger kMeasureLength = -1;
constexpr SQInteger kBelowOneValue = -2;
constexpr SQInteger kBelowTwoValues = -3;

template <typename Entry, typename... Arguments>
SQInteger PushThrough(const Entry& entry, Arguments... arguments) {
  entry(arguments...);
  return entry ? kSqOneValue : kSqNoValue;
}

}  // namespace

int SqArguments::Int(int index) const {
  SQInteger value = 0;
  if (Has(index)) LmApi().sq_getinteger(vm_, kSqFirstArgument + index, &value);
  return static_cast<int>(value);
}

bool SqArguments::Bool(int index, bool fallback) const {
  SQBool value = fallback;
  if (Has(index)) LmApi().sq_getbool(vm_, kSqFirstArgument + index, &value);
  return value != 0;
}

const wchar_t* SqArguments::String(int index) const {
  const wchar_t* text = nullptr;
  if (Has(index)) LmApi().sq_getstring(vm_, kSqFirstArgument + index, &text);
  return text ? text : L"";
}

SQInteger SqPush(HSQUIRRELVM vm, int value) {
  return PushThrough(LmApi().sq_pushinteger, vm, value);
}

SQInteger SqPush(HSQUIRRELVM vm, bool value) { return PushThrough(LmApi().sq_pushbool, vm, value); }

SQInteger SqPush(HSQUIRRELVM vm, const wchar_t* text) {
  return PushThrough(LmApi().sq_pushstring, vm, text, kMeasureLength);
}

SQInteger SqPushTable(HSQUIRRELVM vm) { return PushThrough(LmApi().sq_newtable, vm); }

SQInteger SqPushArray(HSQUIRRELVM vm) { return PushThrough(LmApi().sq_newarray, vm, 0); }

void SqNewSlot(HSQUIRRELVM vm) { LmApi().sq_newslot(vm, kBelowTwoValues, false); }

void SqAppendToArray(HSQUIRRELVM vm) { LmApi().sq_arrayappend(vm, kBelowOneValue); }
