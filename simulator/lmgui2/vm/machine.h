#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <squirrel.h>

#include "simulator/lmgui2/host_link.h"

namespace sim {

class Machine;

// Any script value; an object is kept alive by it. Once its machine is closed it may only be
// destroyed. Asking a value for what it is not gives 0, an empty text or null.
class Value {
 public:
  Value() { sq_resetobject(&object_); }
  Value(Machine& machine, const HSQOBJECT& object);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  SQObjectType type() const { return object_._type; }
  const HSQOBJECT& object() const { return object_; }
  bool IsNull() const { return type() == OT_NULL; }
  bool IsNumber() const { return type() == OT_INTEGER || type() == OT_FLOAT; }
  bool IsFunction() const { return type() == OT_CLOSURE || type() == OT_NATIVECLOSURE; }
  bool operator==(const Value& other) const;

  bool AsBool() const { return sq_objtobool(&object_); }
  SQInteger AsInteger() const { return sq_objtointeger(&object_); }
  float AsFloat() const { return sq_objtofloat(&object_); }
  std::wstring_view AsText() const;
  // As tostring() would give it.
  std::wstring ToText() const;

  Value Get(std::wstring_view name) const;
  void Set(std::wstring_view name, const Value& value) const;
  void Append(const Value& value) const;
  std::vector<Value> Items() const;
  // Visits a table's slots. `visit` must not change the table.
  void ForEachSlot(const std::function<void(const Value& key, const Value& value)>& visit) const;

 private:
  Machine* machine_ = nullptr;
  HSQOBJECT object_;
};

// Thrown by a native function to raise an error in the script that called it.
struct ScriptError {
  const wchar_t* text;
};

// One Squirrel machine with its base library alone. Its errors go to the host. Every operation
// leaves the stack as it was.
class Machine {
 public:
  Machine(HostLink& host, void* owner);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine() { Close(); }

  static Machine& Of(HSQUIRRELVM vm) { return *static_cast<Machine*>(sq_getsharedforeignptr(vm)); }

  // Frees every script object, and with them what they own.
  void Close();

  HSQUIRRELVM vm() const { return vm_; }
  void* owner() const { return owner_; }

  Value Root();
  Value Integer(SQInteger number);
  Value Float(float number);
  Value Text(std::wstring_view text);
  Value NewTable();
  Value NewArray();
  Value NewFunction(SQFUNCTION function);
  // Takes the top value off the stack.
  Value Pop();
  // The value at a position on the stack of this machine or of one of its threads.
  Value At(HSQUIRRELVM thread, SQInteger position);

  // Compiles and runs the script that came from `url`.
  void RunScript(const std::wstring& url, std::string_view bytes);

  // Hands the function every argument, so that one which cannot take them fails, as in any
  // Squirrel machine. `self` is the root table unless given. Answers nothing when the call fails.
  std::optional<Value> Call(const Value& function, std::initializer_list<Value> arguments = {},
                            const Value& self = {});

 private:
  static void OnCompilerError(HSQUIRRELVM vm, const SQChar* message, const SQChar* source,
                              SQInteger line, SQInteger column);
  static SQInteger OnScriptError(HSQUIRRELVM vm);
  void ReportScriptError(const Value& error);

  HostLink& host_;
  void* owner_;
  HSQUIRRELVM vm_;
  int error_count_ = 0;
};

// Writes a line to the debugger output.
void PrintLine(std::wstring_view text);

}  // namespace sim
