/*
 * Holds what native functions share: finding out which script called, turning away callers that
 * are not tests, registering functions under their names, and checking that an argument is a
 * function.
 */
#include "simulator/lmgui2/script/runtime.h"

#include "simulator/lmgui2/vm/source.h"

namespace sim {
namespace {

// Where tests keep their own scripts.
constexpr std::wstring_view kTestAddress = L"test:///";

// The native function itself is level 0.
constexpr SQInteger kCallerLevel = 1;

}  // namespace

std::wstring_view NativeCall::caller_source() const {
  SQStackInfos caller{};
  // Without a known caller the source is empty, which does not start with the test address, so
  // RequireTestScript refuses it.
  if (SQ_FAILED(sq_stackinfos(vm_, kCallerLevel, &caller)) || !caller.source) return {};
  return caller.source;
}

void RequireTestScript(const NativeCall& call, const wchar_t* refusal) {
  if (!call.caller_source().starts_with(kTestAddress)) throw ScriptError{refusal};
}

void AddFunctions(Machine& machine, const Value& holder,
                  std::initializer_list<NativeEntry> entries) {
  for (const auto& [name, function] : entries) {
    // The name passes through SpellOutDollars first, so the key in the table can differ from the
    // name in the entry.
    holder.Set(SpellOutDollars(name), machine.NewFunction(function));
  }
}

Value RequireFunction(Value value) {
  if (!value.IsFunction()) throw ScriptError{L"a function is expected"};
  return value;
}

}  // namespace sim
