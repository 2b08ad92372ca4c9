#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <span>
#include <type_traits>

#include "common/exception_barrier.h"
#include "pagehost/lm_win.h"
#include "pagehost/script_object.h"
#include "pagehost/script_stack.h"

// Lets a page's scripts call member functions of the page's own window. In OnScriptInit:
//
//   const SqObject script_class = RegisterNPWndClass(vm, L"NPWnd");
//   SqRegisterConstructor(script_class, vm, SqConstructHostInstance);
//   SqBindVoidMethod(script_class, L"CppClickClose", &YNetOptimizeTab::ClickClose);
//
// A member must belong to the class of the page's window, and may be const. When it throws, the
// script gets no value.

// Only its address matters: that is a script class's type tag.
struct SqClassType {};

// Creates a class in the root table and keeps it in `holder`.
bool SqCreateClass(HSQUIRRELVM vm, SqObject& holder, SqClassType* type, const wchar_t* name);

// The classes of the panel and of the cap tip. Binding into an empty holder does nothing.
SqObject RegisterNPWndClass(HSQUIRRELVM vm, const wchar_t* name);
SqObject SqClassTypeDragLimitTip(HSQUIRRELVM vm, const wchar_t* name);

void SqRegisterConstructor(const SqObject& holder, HSQUIRRELVM vm, SQFUNCTION constructor);

// Makes the new instance stand for the page's window, which it does not own.
SQInteger SqConstructHostInstance(HSQUIRRELVM vm);

namespace internal {

struct BoundCall {
  YLmWin* window = nullptr;  // Null when the call is not on a proper instance.
  const void* member = nullptr;
};

void BindMember(const SqObject& holder, const wchar_t* name, SQFUNCTION dispatcher,
                std::span<const std::byte> member);

// Takes the member pointer off the stack, which leaves `this` and the script's arguments.
BoundCall BeginBoundCall(HSQUIRRELVM vm);

bool IsFirstArgument(HSQUIRRELVM vm, SqType type);

// Makes the call and answers how many values it left. `Result` is what the script gets; with
// RawResult the function has pushed that itself, and answers the count or nothing.
struct RawResult;

template <typename Result, typename... Call>
SQInteger CallForScript(HSQUIRRELVM vm, Call&&... call) noexcept {
  return CatchAll(kSqNoValue, [&]() -> SQInteger {
    if constexpr (std::is_void_v<Result> || std::is_void_v<decltype(std::invoke(call...))>) {
      std::invoke(call...);
      return kSqNoValue;
    } else if constexpr (std::is_same_v<Result, RawResult>) {
      return std::invoke(call...);
    } else {
      return SqPush(vm, static_cast<Result>(std::invoke(call...)));
    }
  });
}

template <typename Result, typename Argument, typename Function, typename Window>
SQInteger Dispatch(HSQUIRRELVM vm) {
  const BoundCall call = BeginBoundCall(vm);
  if (!call.window) return LmApi().sq_throwerror(vm, L"Invalid Instance Type");
  Window& window = static_cast<Window&>(*call.window);
  Function Window::*member;
  std::memcpy(&member, call.member, sizeof member);

  if constexpr (std::is_void_v<Argument>) {
    return CallForScript<Result>(vm, member, window);
  } else if constexpr (std::is_same_v<Argument, HSQUIRRELVM>) {
    return CallForScript<Result>(vm, member, window, vm);
  } else {
    constexpr bool kTakesInt = std::is_same_v<Argument, int>;
    if (!IsFirstArgument(vm, kTakesInt ? SqType::kInteger : SqType::kString)) {
      return LmApi().sq_throwerror(vm, L"Incorrect function argument");
    }
    if constexpr (kTakesInt) {
      return CallForScript<Result>(vm, member, window, SqArguments{vm}.Int(0));
    } else {
      return CallForScript<Result>(vm, member, window, SqArguments{vm}.String(0));
    }
  }
}

template <typename Result, typename Argument, typename Function, typename Window>
void Bind(const SqObject& holder, const wchar_t* name, Function Window::*member) {
  BindMember(holder, name, Dispatch<Result, Argument, Function, Window>,
             std::as_bytes(std::span{&member, 1}));
}

}  // namespace internal

// void Member()
void SqBindVoidMethod(const SqObject& holder, const wchar_t* name, auto member) {
  internal::Bind<void, void>(holder, name, member);
}

// SQInteger Member(HSQUIRRELVM): reads its own arguments (SqArguments) and answers how many values
// it left (SqPush). One that never leaves any may be void.
void SqBindRawMethod(const SqObject& holder, const wchar_t* name, auto member) {
  internal::Bind<internal::RawResult, HSQUIRRELVM>(holder, name, member);
}

// The cap tip's methods are raw ones.
void SqBindDragLimitTipMethod(const SqObject& holder, const wchar_t* name, auto member) {
  SqBindRawMethod(holder, name, member);
}

// int Member()
void SqBindIntMethod(const SqObject& holder, const wchar_t* name, auto member) {
  internal::Bind<int, void>(holder, name, member);
}

// bool Member()
void SqBindBoolMethod(const SqObject& holder, const wchar_t* name, auto member) {
  internal::Bind<bool, void>(holder, name, member);
}

// void Member(const wchar_t*)
void SqBindCppSetNetMode(const SqObject& holder, auto member) {
  internal::Bind<void, const wchar_t*>(holder, L"CppSetNetMode", member);
}

// bool Member(int)
void SqBindCppIsSoftCanClose(const SqObject& holder, auto member) {
  internal::Bind<bool, int>(holder, L"CppIsSoftCanClose", member);
}

// void Member(int)
void SqBindCppSetBandwidth(const SqObject& holder, auto member) {
  internal::Bind<void, int>(holder, L"CppSetBandwidth", member);
}

// int Member(int)
void SqBindCppGetSoftLimitSpeed(const SqObject& holder, auto member) {
  internal::Bind<int, int>(holder, L"CppGetSoftLimitSpeed", member);
}

// std::wstring Member(int)
void SqBindCppGetSoftName(const SqObject& holder, auto member) {
  internal::Bind<std::wstring, int>(holder, L"CppGetSoftName", member);
}

// Registers a global script function. `kFunction` is a raw member of `Window`, or a function that
// takes (Window&, HSQUIRRELVM) and answers likewise. It is not called once the window is gone.
template <typename Window, auto kFunction>
void SqRegisterGlobal(HSQUIRRELVM vm, const wchar_t* name) {
  const SQFUNCTION dispatcher = [](HSQUIRRELVM caller) {
    YLmWin* window = YLmWin::FromVm(caller);
    if (!window) return kSqNoValue;
    return internal::CallForScript<internal::RawResult>(caller, kFunction,
                                                        static_cast<Window&>(*window), caller);
  };
  LmApi().SbuRegisterGlobalFunc(vm, dispatcher, name);
}
