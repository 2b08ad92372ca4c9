#pragma once

// The module and the simulator share the headers in sdk/, so a wrong slot would go unseen between
// them. Border tests call through literal slot numbers instead, as another compiler's code would.
namespace test {

// Calls entry `slot` of the object's table of virtual functions. Spell out the argument types.
template <typename Result, typename... Arguments>
Result CallSlot(const void* object, int slot, Arguments... arguments) {
  void* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<Result (*)(const void*, Arguments...)>(table[slot])(object, arguments...);
}

}  // namespace test
