#include "simulator/lmgui2/script/runtime.h"

#include "simulator/lmgui2/vm/source.h"

namespace sim {

void AddFunctions(Machine& machine, const Value& holder,
                  std::initializer_list<NativeEntry> entries) {
  for (const auto& [name, function] : entries) {
    holder.Set(SpellOutDollars(name), machine.NewFunction(function));
  }
}

Value RequireFunction(Value value) {
  if (!value.IsFunction()) throw ScriptError{L"a function is expected"};
  return value;
}

}  // namespace sim
