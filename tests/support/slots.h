#pragma once

// The module and the simulator share the headers in sdk/, so a wrong slot or calling convention
// would go unseen between them. Border tests call through literal slot numbers instead, as another
// compiler's code would, with the convention that the slot's header declares. On x64 there is one
// convention; on x86 a member function takes its object in ECX and a __stdcall one on the stack.

// The member default, for a function that stands in a table of virtual functions.
#if defined(__i386__)
#define TEST_MEMBER_CALL __attribute__((thiscall))
#else
#define TEST_MEMBER_CALL
#endif

namespace test {

// Calls entry `slot` of the object's table of virtual functions, for a slot that its header
// declares with the member default. Spell out the argument types.
template <typename Result, typename... Arguments>
Result CallSlot(const void* object, int slot, Arguments... arguments) {
  using Entry = Result(TEST_MEMBER_CALL*)(const void*, Arguments...);
  void* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<Entry>(table[slot])(object, arguments...);
}

// The same for a slot that its header declares __stdcall, as COM's are.
template <typename Result, typename... Arguments>
Result CallStdcallSlot(const void* object, int slot, Arguments... arguments) {
  using Entry = Result(__stdcall*)(const void*, Arguments...);
  void* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<Entry>(table[slot])(object, arguments...);
}

}  // namespace test
