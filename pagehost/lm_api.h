#pragma once

#include <windows.h>

#include <type_traits>

#include "common/dll_holder.h"
#include "sdk/page_engine.h"

// One entry point of the page engine. While it is missing, a call does nothing and answers
// `kNeutral`.
template <typename Function, auto kNeutral = 0>
class LmEntry;

template <typename Result, typename... Arguments, auto kNeutral>
class LmEntry<Result(Arguments...), kNeutral> {
 public:
  void Resolve(const YDllHolder& library, const char* name) {
    function_ = library.GetExport<decltype(function_)>(name);
  }

  explicit operator bool() const { return function_ != nullptr; }

  Result operator()(Arguments... arguments) const {
    if (function_) return function_(arguments...);
    if constexpr (std::is_pointer_v<Result>) {
      return nullptr;
    } else {
      return static_cast<Result>(kNeutral);
    }
  }

 private:
  Result (*function_)(Arguments...) = nullptr;
};

// Every way into the page engine. Filled and used on the host's window thread only.
struct LmApiTable {
  using Vm = HSQUIRRELVM;

  YDllHolder library;

  LmEntry<lm_entry::LmGetMainGuiObj> LmGetMainGuiObj;
  LmEntry<lm_entry::LmCreateRealWndAttachedWebPage> LmCreateRealWndAttachedWebPage;
  LmEntry<lm_entry::LmGetHWNDFromPagePtr> LmGetHWNDFromPagePtr;
  LmEntry<lm_entry::LmLoadPageFormUrl> LmLoadPageFormUrl;
  LmEntry<lm_entry::LmRegisterXMLOnRealy> LmRegisterXMLOnRealy;
  LmEntry<lm_entry::LmRegisterScriptInit> LmRegisterScriptInit;
  LmEntry<lm_entry::LmRegisterResHandle> LmRegisterResHandle;
  LmEntry<lm_entry::LmRegisterMsgHandle> LmRegisterMsgHandle;
  LmEntry<lm_entry::LmRegisterError> LmRegisterError;
  LmEntry<lm_entry::LmHasJsonReady, true> LmHasJsonReady;
  LmEntry<lm_entry::SbuGetPagePtr> SbuGetPagePtr;
  LmEntry<lm_entry::SbuGetLmPageHandle> SbuGetLmPageHandle;
  LmEntry<lm_entry::SbuRegisterGlobalFunc> SbuRegisterGlobalFunc;

  LmEntry<void(Vm, SQInteger position)> sq_push;
  LmEntry<void(Vm, SQInteger count)> sq_pop;
  LmEntry<void(Vm)> sq_poptop;
  LmEntry<SQInteger(Vm)> sq_gettop;
  LmEntry<void(Vm, SQInteger top)> sq_settop;
  LmEntry<void*(Vm, SQUnsignedInteger size)> sq_newuserdata;
  LmEntry<void(Vm)> sq_newtable;
  LmEntry<void(Vm, SQInteger size)> sq_newarray;
  LmEntry<void(Vm, SQFUNCTION, SQUnsignedInteger free_variables)> sq_newclosure;
  LmEntry<SQRESULT(Vm, SQInteger count, const wchar_t* type_mask)> sq_setparamscheck;
  LmEntry<void(Vm, const wchar_t*, SQInteger length)> sq_pushstring;
  LmEntry<void(Vm, SQInteger)> sq_pushinteger;
  LmEntry<void(Vm, SQBool)> sq_pushbool;
  LmEntry<SqType(Vm, SQInteger position), SqType::kNull> sq_gettype;
  LmEntry<SQRESULT(Vm, SQInteger position, const wchar_t**)> sq_getstring;
  LmEntry<SQRESULT(Vm, SQInteger position, SQInteger*)> sq_getinteger;
  LmEntry<SQRESULT(Vm, SQInteger position, SQBool*)> sq_getbool;
  LmEntry<SQRESULT(Vm, SQInteger position, void** data, void** type_tag)> sq_getuserdata;
  LmEntry<SQRESULT(Vm, SQInteger position, void* type_tag)> sq_settypetag;
  LmEntry<void(Vm, SQInteger position, SQInteger (*hook)(void*, SQInteger))> sq_setreleasehook;
  LmEntry<SQRESULT(Vm, SQInteger position, void* pointer)> sq_setinstanceup;
  LmEntry<SQRESULT(Vm, SQInteger position, void** pointer, void* type_tag)> sq_getinstanceup;
  LmEntry<SQRESULT(Vm, SQBool has_base)> sq_newclass;
  LmEntry<void(Vm)> sq_pushroottable;
  LmEntry<SQRESULT(Vm, SQInteger position, SQBool is_static)> sq_newslot;
  LmEntry<SQRESULT(Vm, SQInteger position)> sq_get;
  LmEntry<SQRESULT(Vm, SQInteger position)> sq_arrayappend;
  LmEntry<SQRESULT(Vm, SQInteger count, SQBool wants_result, SQBool raises_errors)> sq_call;
  LmEntry<SQRESULT(Vm, const wchar_t* text)> sq_throwerror;
  LmEntry<SQRESULT(Vm, SQInteger position, SqObjectHandle*)> sq_getstackobj;
  LmEntry<void(Vm, SqObjectHandle)> sq_pushobject;
  LmEntry<void(Vm, SqObjectHandle*)> sq_addref;
  LmEntry<SQBool(Vm, SqObjectHandle*)> sq_release;
  LmEntry<void(SqObjectHandle*)> sq_resetobject;
  LmEntry<SQRESULT(Vm, SQInteger level, SqStackLevel*)> sq_stackinfos;
};

namespace internal {
extern LmApiTable lm_api_table;
}  // namespace internal

inline const LmApiTable& LmApi() { return internal::lm_api_table; }

// The file name of the engine's build that this process should use.
const wchar_t* ChooseLmGuiDll();

// Looks for the engine beside the host, beside this module and in the install folder, and fills
// the table from the first one found. Always answers 0: the module works on without an engine.
int LoadLmGui();
