#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "simulator/lmgui2/host_link.h"
#include "simulator/lmgui2/paint/fonts.h"
#include "simulator/lmgui2/readings.h"
#include "simulator/lmgui2/timers.h"
#include "simulator/lmgui2/tree/element.h"
#include "simulator/lmgui2/vm/machine.h"

namespace sim {

// Everything that a page's scripts work on.
struct Runtime {
  Runtime() = default;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // Script objects own elements, which must go while their document stands.
  ~Runtime() { machine.Close(); }

  static Runtime& Of(HSQUIRRELVM vm) { return *static_cast<Runtime*>(Machine::Of(vm).owner()); }

  Readings readings = Readings::FromEnvironment();
  HostLink host;
  Machine machine{host, this};
  Document document;
  Timers timers;
  Fonts fonts;

  Value element_class;
  Value animation_class;
  Value event_class;
  size_t removed_since_collection = 0;
};

// One call of a native function.
class NativeCall {
 public:
  explicit NativeCall(HSQUIRRELVM vm) : runtime(Runtime::Of(vm)), vm_(vm), top_(sq_gettop(vm)) {}

  Value self() const { return runtime.machine.At(vm_, 1); }
  // Where the script that made this call came from.
  std::wstring_view caller_source() const;
  SQInteger argument_count() const { return top_ - 1; }
  // Null for an argument that was not given.
  Value operator[](SQInteger index) const {
    return index < argument_count() ? runtime.machine.At(vm_, index + 2) : Value{};
  }

  Runtime& runtime;

 private:
  HSQUIRRELVM vm_;
  SQInteger top_;
};

// Gives a native function the form that the machine calls.
template <Value (*kFunction)(const NativeCall&)>
SQInteger Native(HSQUIRRELVM vm) {
  try {
    sq_pushobject(vm, kFunction(NativeCall{vm}).object());
    return 1;
  } catch (const ScriptError& error) {
    return sq_throwerror(vm, error.text);
  } catch (const std::exception&) {
    return sq_throwerror(vm, L"out of memory");
  }
}

struct NativeEntry {
  const wchar_t* name;
  SQFUNCTION function;
};

// Tests read and trim the tree in ways that no page is offered. Throws the refusal unless the
// calling script came from a test's address.
void RequireTestScript(const NativeCall& call, const wchar_t* refusal);

// Adds the functions to a table or class.
void AddFunctions(Machine& machine, const Value& holder,
                  std::initializer_list<NativeEntry> entries);

// The argument itself; a script error unless it is a function.
Value RequireFunction(Value value);

// Script classes whose instances each own one `Object`.
template <typename Object>
class NativeClass {
 public:
  static Value Create(Machine& machine, std::initializer_list<NativeEntry> methods) {
    sq_newclass(machine.vm(), SQFalse);
    sq_settypetag(machine.vm(), -1, &tag_);
    Value script_class = machine.Pop();
    AddFunctions(machine, script_class, methods);
    return script_class;
  }

  static Value Wrap(Machine& machine, const Value& script_class, std::unique_ptr<Object> object) {
    const HSQUIRRELVM vm = machine.vm();
    sq_pushobject(vm, script_class.object());
    sq_createinstance(vm, -1);
    sq_remove(vm, -2);
    sq_setinstanceup(vm, -1, object.release());
    sq_setreleasehook(vm, -1, [](SQUserPointer owned, SQInteger) -> SQInteger {
      std::default_delete<Object>{}(static_cast<Object*>(owned));
      return 0;
    });
    return machine.Pop();
  }

  // A script error when the value is no such instance.
  static Object& Unwrap(Machine& machine, const Value& value, const wchar_t* error) {
    SQUserPointer object = nullptr;
    sq_pushobject(machine.vm(), value.object());
    const SQRESULT result = sq_getinstanceup(machine.vm(), -1, &object, &tag_);
    sq_poptop(machine.vm());
    if (SQ_FAILED(result) || !object) throw ScriptError{error};
    return *static_cast<Object*>(object);
  }

 private:
  static inline char tag_;
};

}  // namespace sim
