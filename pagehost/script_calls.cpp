#include "pagehost/script_calls.h"

#include "pagehost/script_stack.h"

namespace {

// The only list that the page has.
constexpr int kNormalList = 1;

constexpr SQInteger kTableBelowName = -2;

template <typename... Arguments>
void CallNow(HSQUIRRELVM vm, const wchar_t* name, Arguments... arguments) {
  const LmApiTable& api = LmApi();
  if (!vm || !api.sq_gettop || !api.sq_settop || !api.sq_pushroottable || !api.sq_get) return;

  const SqStackScope scope{vm};
  api.sq_pushroottable(vm);
  if (!SqPush(vm, name) || api.sq_get(vm, kTableBelowName) < 0) return;
  api.sq_pushroottable(vm);
  if (!(SqPush(vm, arguments) && ...)) return;
  api.sq_call(vm, sizeof...(arguments) + 1, /*wants_result=*/false, /*raises_errors=*/true);
}

template <typename... Arguments>
void CallWhenReady(HSQUIRRELVM vm, const wchar_t* name, Arguments... arguments) {
  if (!vm) return;
  LmPage* page = LmApi().SbuGetLmPageHandle(vm);
  if (!page || LmApi().LmHasJsonReady(page)) CallNow(vm, name, arguments...);
}

}  // namespace

void SqCallRootFunction(HSQUIRRELVM vm, const wchar_t* name) { CallWhenReady(vm, name); }

void SqCallRootFunctionInt(HSQUIRRELVM vm, const wchar_t* name, int value) {
  CallWhenReady(vm, name, value);
}

void SqCallRootFunctionBool(HSQUIRRELVM vm, const wchar_t* name, bool value) {
  CallWhenReady(vm, name, value);
}

void SqCallRootFunctionIntInt(HSQUIRRELVM vm, const wchar_t* name, int first, int second) {
  CallNow(vm, name, first, second);
}

void SqCallSoftItemFunction(HSQUIRRELVM vm, const wchar_t* name, int program_id, int value) {
  CallWhenReady(vm, name, kNormalList, program_id, value);
}

void SqCallRemoveSoftItem(HSQUIRRELVM vm, int program_id) {
  CallWhenReady(vm, L"sqsu_RemoveSoftItem", kNormalList, program_id, /*animate=*/false);
}

void SqCallUpdateSoftTotalSpeed(HSQUIRRELVM vm, int program_id, int send_speed, int receive_speed) {
  CallWhenReady(vm, L"sqsu_UpdateSoftTotalSpeed", kNormalList, program_id, send_speed,
                receive_speed);
}

void SqCallSetLimitButton(HSQUIRRELVM vm, int program_id, const wchar_t* text) {
  CallWhenReady(vm, L"sqsu_SetLimitButton", kNormalList, program_id, text);
}

void SqCallSetNetMode(HSQUIRRELVM vm, const wchar_t* mode_name) {
  CallWhenReady(vm, L"Cpp2SqSetNetMode", mode_name);
}

void SqCallSetNormalTipVisible(HSQUIRRELVM vm, int program_id, bool show) {
  CallNow(vm, L"sqsu_SetNormalTipVisible", program_id, show);
}

void SqCallInsertItem(HSQUIRRELVM vm, int program_id, const wchar_t* name, bool expanded,
                      bool limited, int limit_type, int maximum, int receive_speed,
                      int send_speed) {
  CallWhenReady(vm, L"sqsu_InsertItem", program_id, name, expanded, limited, limit_type, maximum,
                receive_speed, send_speed);
}
