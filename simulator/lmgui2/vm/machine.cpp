#include "simulator/lmgui2/vm/machine.h"

#include <utility>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "simulator/lmgui2/vm/source.h"

namespace sim {
namespace {

constexpr SQInteger kInitialStackSize = 1024;

// The number in a report of a script that did not load.
constexpr intptr_t kDidNotCompile = 1;
constexpr intptr_t kFailedWhileRunning = 2;

// Pushes a value for one scope, and then drops it with whatever lies above.
class Pushed {
 public:
  Pushed(HSQUIRRELVM vm, const HSQOBJECT& object) : vm_(vm), below_(sq_gettop(vm)) {
    sq_pushobject(vm, object);
  }
  Pushed(const Pushed&) = delete;
  Pushed& operator=(const Pushed&) = delete;
  ~Pushed() { sq_settop(vm_, below_); }

  SQInteger position() const { return below_ + 1; }

 private:
  HSQUIRRELVM vm_;
  SQInteger below_;
};

void PushText(HSQUIRRELVM vm, std::wstring_view text) {
  sq_pushstring(vm, text.empty() ? L"" : text.data(), static_cast<SQInteger>(text.size()));
}

}  // namespace

Value::Value(Machine& machine, const HSQOBJECT& object) : machine_(&machine), object_(object) {
  sq_addref(machine.vm(), &object_);
}

Value::Value(const Value& other) : machine_(other.machine_), object_(other.object_) {
  if (machine_) sq_addref(machine_->vm(), &object_);
}

Value::Value(Value&& other) noexcept
    : machine_(std::exchange(other.machine_, nullptr)), object_(other.object_) {
  sq_resetobject(&other.object_);
}

Value& Value::operator=(Value other) noexcept {
  std::swap(machine_, other.machine_);
  std::swap(object_, other.object_);
  return *this;
}

Value::~Value() {
  if (machine_ && machine_->vm()) sq_release(machine_->vm(), &object_);
}

bool Value::operator==(const Value& other) const {
  return type() == other.type() && object_._unVal.raw == other.object_._unVal.raw;
}

std::wstring_view Value::AsText() const { return ViewOf(sq_objtostring(&object_)); }

std::wstring Value::ToText() const {
  if (type() == OT_STRING || !machine_) return std::wstring{AsText()};
  const Pushed self{machine_->vm(), object_};
  if (SQ_FAILED(sq_tostring(machine_->vm(), self.position()))) return {};
  return std::wstring{machine_->Pop().AsText()};
}

Value Value::Get(std::wstring_view name) const {
  if (!machine_) return {};
  const Pushed self{machine_->vm(), object_};
  PushText(machine_->vm(), name);
  return SQ_SUCCEEDED(sq_get(machine_->vm(), self.position())) ? machine_->Pop() : Value{};
}

void Value::Set(std::wstring_view name, const Value& value) const {
  const Pushed self{machine_->vm(), object_};
  PushText(machine_->vm(), name);
  sq_pushobject(machine_->vm(), value.object_);
  sq_newslot(machine_->vm(), self.position(), SQFalse);
}

void Value::Append(const Value& value) const {
  const Pushed self{machine_->vm(), object_};
  sq_pushobject(machine_->vm(), value.object_);
  sq_arrayappend(machine_->vm(), self.position());
}

std::vector<Value> Value::Items() const {
  if (type() != OT_ARRAY) return {};
  const HSQUIRRELVM vm = machine_->vm();
  const Pushed self{vm, object_};
  std::vector<Value> items(sq_getsize(vm, self.position()));
  for (SQInteger index = 0; Value & item : items) {
    sq_pushinteger(vm, index++);
    if (SQ_SUCCEEDED(sq_rawget(vm, self.position()))) item = machine_->Pop();
  }
  return items;
}

void Value::ForEachSlot(const std::function<void(const Value&, const Value&)>& visit) const {
  if (type() != OT_TABLE) return;
  const Pushed self{machine_->vm(), object_};
  sq_pushnull(machine_->vm());
  while (SQ_SUCCEEDED(sq_next(machine_->vm(), self.position()))) {
    const Value value = machine_->Pop();
    visit(machine_->Pop(), value);
  }
}

Machine::Machine(HostLink& host, void* owner)
    : host_(host), owner_(owner), vm_(sq_open(kInitialStackSize)) {
  host.vm = vm_;
  sq_setsharedforeignptr(vm_, this);
  sq_setcompilererrorhandler(vm_, OnCompilerError);
  sq_newclosure(vm_, OnScriptError, 0);
  sq_seterrorhandler(vm_);
}

void Machine::Close() {
  if (vm_) sq_close(std::exchange(vm_, nullptr));
}

Value Machine::Root() {
  sq_pushroottable(vm_);
  return Pop();
}

Value Machine::Integer(SQInteger number) {
  sq_pushinteger(vm_, number);
  return Pop();
}

Value Machine::Float(float number) {
  sq_pushfloat(vm_, number);
  return Pop();
}

Value Machine::Text(std::wstring_view text) {
  PushText(vm_, text);
  return Pop();
}

Value Machine::NewTable() {
  sq_newtable(vm_);
  return Pop();
}

Value Machine::NewArray() {
  sq_newarray(vm_, 0);
  return Pop();
}

Value Machine::NewFunction(SQFUNCTION function) {
  sq_newclosure(vm_, function, 0);
  return Pop();
}

Value Machine::Pop() {
  Value top = At(vm_, -1);
  sq_poptop(vm_);
  return top;
}

Value Machine::At(HSQUIRRELVM thread, SQInteger position) {
  HSQOBJECT object;
  sq_getstackobj(thread, position, &object);
  return {*this, object};
}

void Machine::RunScript(const std::wstring& url, std::string_view bytes) {
  const std::wstring source = SpellOutDollars(DecodeScript(bytes));
  const bool compiled = SQ_SUCCEEDED(sq_compilebuffer(
      vm_, source.c_str(), static_cast<SQInteger>(source.size()), url.c_str(), SQTrue));
  if (compiled && Call(Pop())) return;
  host_.Report(kLmLoadScriptError, {.number = compiled ? kFailedWhileRunning : kDidNotCompile},
               {.text = url.c_str()});
}

std::optional<Value> Machine::Call(const Value& function, std::initializer_list<Value> arguments,
                                   const Value& self) {
  const Pushed callee{vm_, function.object()};
  if (self.IsNull()) {
    sq_pushroottable(vm_);
  } else {
    sq_pushobject(vm_, self.object());
  }
  for (const Value& argument : arguments) sq_pushobject(vm_, argument.object());
  const int errors_before = error_count_;
  const auto count = static_cast<SQInteger>(arguments.size() + 1);
  if (SQ_SUCCEEDED(sq_call(vm_, count, SQTrue, SQTrue))) return Pop();
  // A call that cannot start, such as one with too many arguments, reaches the error handler
  // only when no script is running.
  if (error_count_ == errors_before) {
    sq_getlasterror(vm_);
    ReportScriptError(Pop());
  }
  return std::nullopt;
}

void Machine::ReportScriptError(const Value& error) {
  host_.Report(kLmScriptError, {.number = ++error_count_});
  CatchAll([&] { PrintLine(L"script error: " + error.ToText()); });
}

void Machine::OnCompilerError(HSQUIRRELVM vm, const SQChar* message, const SQChar* source,
                              SQInteger line, SQInteger column) {
  Of(vm).host_.Report(kLmCompilerError, {.text = source}, {.number = line}, {.number = column},
                      {.text = message});
}

SQInteger Machine::OnScriptError(HSQUIRRELVM vm) {
  constexpr SQInteger kThrownValue = 2;
  Machine& machine = Of(vm);
  machine.ReportScriptError(machine.At(vm, kThrownValue));
  return 0;
}

void PrintLine(std::wstring_view text) { OutputDebugStringA(WideToUtf8(text).c_str()); }

}  // namespace sim
