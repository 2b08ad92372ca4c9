#include "pagehost/script_binding.h"

namespace {

constexpr SQInteger kStackTop = -1;

// A container, a name and a value: what SqNewSlot needs.
constexpr SQInteger kSlotValues = 3;

bool CanBind(HSQUIRRELVM vm) { return vm && LmApi().sq_gettop && LmApi().sq_settop; }

SqObject CreateClass(HSQUIRRELVM vm, SqClassType& type, const wchar_t* name) {
  SqObject holder{vm};
  SqCreateClass(vm, holder, &type, name);
  return holder;
}

}  // namespace

bool SqCreateClass(HSQUIRRELVM vm, SqObject& holder, SqClassType* type, const wchar_t* name) {
  if (!CanBind(vm)) return false;
  const SqStackScope scope{vm};
  LmApi().sq_pushroottable(vm);
  SqPush(vm, name);
  if (LmApi().sq_newclass(vm, /*has_base=*/false) < 0 || !scope.HasGrownBy(kSlotValues)) {
    return false;
  }
  holder.TakeStackTop();
  LmApi().sq_settypetag(vm, kStackTop, type);
  SqNewSlot(vm);
  return true;
}

SqObject RegisterNPWndClass(HSQUIRRELVM vm, const wchar_t* name) {
  static SqClassType type;
  return CreateClass(vm, type, name);
}

SqObject SqClassTypeDragLimitTip(HSQUIRRELVM vm, const wchar_t* name) {
  static SqClassType type;
  return CreateClass(vm, type, name);
}

void SqRegisterConstructor(const SqObject& holder, HSQUIRRELVM vm, SQFUNCTION constructor) {
  if (!holder) return;
  const SqStackScope scope{vm};
  holder.Push();
  SqPush(vm, L"constructor");
  LmApi().sq_newclosure(vm, constructor, /*free_variables=*/0);
  if (!scope.HasGrownBy(kSlotValues)) return;
  LmApi().sq_setparamscheck(vm, kSqMatchTypeMask, L"");
  SqNewSlot(vm);
}

SQInteger SqConstructHostInstance(HSQUIRRELVM vm) {
  if (LmApi().sq_setinstanceup(vm, kSqThis, YLmWin::FromVm(vm)) >= 0) {
    LmApi().sq_setreleasehook(vm, kSqThis, nullptr);
  }
  return kSqOneValue;
}

namespace internal {

void BindMember(const SqObject& holder, const wchar_t* name, SQFUNCTION dispatcher,
                std::span<const std::byte> member) {
  if (!holder || !LmApi().sq_newclosure) return;
  const HSQUIRRELVM vm = holder.vm();
  const SqStackScope scope{vm};
  holder.Push();
  SqPush(vm, name);
  void* userdata = LmApi().sq_newuserdata(vm, member.size());
  if (!userdata || !scope.HasGrownBy(kSlotValues)) return;
  std::memcpy(userdata, member.data(), member.size());
  LmApi().sq_newclosure(vm, dispatcher, /*free_variables=*/1);
  SqNewSlot(vm);
}

BoundCall BeginBoundCall(HSQUIRRELVM vm) {
  const LmApiTable& api = LmApi();
  const SQInteger top = api.sq_gettop(vm);
  if (top <= kSqThis) return {};

  void* instance = nullptr;
  void* member = nullptr;
  void* member_tag = nullptr;
  api.sq_getinstanceup(vm, kSqThis, &instance, nullptr);
  api.sq_getuserdata(vm, top, &member, &member_tag);
  // The engine's own classes carry pointers too, and an instance may outlive its window.
  YLmWin* window = YLmWin::FromVm(vm);
  if (instance != window || !member || member_tag) return {};

  // The closure keeps the userdata alive.
  api.sq_poptop(vm);
  return {window, member};
}

bool IsFirstArgument(HSQUIRRELVM vm, SqType type) {
  return LmApi().sq_gettop(vm) >= kSqFirstArgument &&
         LmApi().sq_gettype(vm, kSqFirstArgument) == type;
}

}  // namespace internal
