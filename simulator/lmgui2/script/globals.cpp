/*
 * Fills the root table with what a page calls by bare name: a few library functions first, then
 * functions for elements, timers, loading, printing and rounding. Most are thin, turning script
 * values into calls on the runtime's document, timers, host or machine. Tree building is left to
 * BuildTree, which two of them share.
 */
#include "simulator/lmgui2/script/globals.h"

#include <algorithm>
#include <cmath>

#include <sqstdmath.h>
#include <sqstdstring.h>

#include "simulator/lmgui2/script/element_class.h"
#include "simulator/lmgui2/script/tree_builder.h"

namespace sim {
namespace {

Value Root(const NativeCall& call) {
  return WrapElement(call.runtime, &call.runtime.document.root());
}

Value Doc(const NativeCall& call) {
  return WrapElement(call.runtime, &call.runtime.document.top());
}

Value FindById(const NativeCall& call) {
  // An id that no element has gives null, not an error, so a script can test for it.
  return WrapElement(call.runtime, call.runtime.document.Find(call[0].AsText()));
}

Value NewElement(const NativeCall& call) {
  return WrapElement(call.runtime, CreateElement(call.runtime, call[0].AsText()).get());
}

template <Timers::Kind kKind>
Value StartTimer(const NativeCall& call) {
  Machine& machine = call.runtime.machine;
  // Limited to 0 before the cast, since -1 would otherwise become a delay of 4294967295.
  const auto delay = static_cast<UINT>(std::max(0, RoundToPixel(call[1].AsFloat())));
  const UINT_PTR id =
      call.runtime.timers.Start(kKind, delay, [&machine, function = RequireFunction(call[0])] {
        machine.Call(function);
        return true;
      });
  return machine.Integer(static_cast<SQInteger>(id));
}

Value StopTimer(const NativeCall& call) {
  // One function serves both names, because both kinds of timer take their ids from the same
  // Timers.
  call.runtime.timers.Stop(static_cast<UINT_PTR>(call[0].AsInteger()));
  return {};
}

Value ParseJsonAndCall(const NativeCall& call) {
  BuildTree(call.runtime, call[0], call[1]);
  return {};
}

Value LoadScriptsAndTree(const NativeCall& call) {
  // Scripts run in the order listed, each before the next is fetched, so a later one may use what
  // an earlier one defined. An address that yields nothing is skipped.
  for (const Value& address : call[0].Items()) {
    const std::wstring url = address.ToText();
    if (const auto bytes = call.runtime.host.Fetch(url)) {
      call.runtime.machine.RunScript(url, *bytes);
    }
  }
  // The tree comes last, since it may need the scripts. For an empty list nothing is built, and
  // the third argument goes unused.
  if (!call[1].Items().empty()) BuildTree(call.runtime, call[1], call[2]);
  return {};
}

Value Print(const NativeCall& call) {
  PrintLine(call[0].ToText());
  return {};
}

Value Round(const NativeCall& call) {
  Value number = call[0];
  if (!number.IsNumber()) throw ScriptError{L"a number is expected"};
  // An integer is returned untouched, because a detour through float could lose digits. Halves go
  // away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (number.type() == OT_INTEGER) return number;
  return call.runtime.machine.Integer(static_cast<SQInteger>(std::llround(number.AsFloat())));
}

// Of Squirrel's math and string libraries, what a page is promised. The language's own functions
// and methods stay.
constexpr const wchar_t* kLibraryNames[] = {L"format", L"floor", L"sin", L"cos", L"PI"};

void InstallPromisedLibraryNames(Machine& machine) {
  // The libraries register into the table on top of the stack. A temporary one keeps their other
  // names out of the root table, to which only the listed ones are copied.
  sq_newtable(machine.vm());
  sqstd_register_mathlib(machine.vm());
  sqstd_register_stringlib(machine.vm());
  const Value libraries = machine.Pop();
  for (const wchar_t* name : kLibraryNames) machine.Root().Set(name, libraries.Get(name));
}

}  // namespace

void InstallGlobals(Runtime& runtime) {
  InstallPromisedLibraryNames(runtime.machine);
  AddFunctions(runtime.machine, runtime.machine.Root(),
               {
                   {L"svgRoot", Native<Root>},
                   {L"svgDoc", Native<Doc>},
                   {L"$", Native<FindById>},
                   {L"$$", Native<NewElement>},
                   {L"setTimeout", Native<StartTimer<Timers::Kind::kOnce>>},
                   {L"setInterval", Native<StartTimer<Timers::Kind::kRepeating>>},
                   {L"clearTimeout", Native<StopTimer>},
                   {L"clearInterval", Native<StopTimer>},
                   {L"parseJsonAndCall", Native<ParseJsonAndCall>},
                   {L"loadScriptResourceAndParseJson", Native<LoadScriptsAndTree>},
                   {L"print", Native<Print>},
                   {L"round", Native<Round>},
               });
}

}  // namespace sim
