// The event library: value sets, the channel to the float window, and process events. Told to hang,
// it answers no call of the module's: neither this export nor any operation of its objects.

#include <new>

#include "common/win/module_static.h"
#include "sdk/plinq.h"
#include "simulator/faults/hang.h"
#include "simulator/yplinqn/event_center.h"
#include "simulator/yplinqn/value_set.h"
#include "simulator/yplinqn/window_channel.h"

extern "C" __declspec(dllexport) void* __cdecl DllQueryInterface(const GUID* class_id) {
  sim::HangIfTold(L"yplinqn");
  static ModuleStatic<EventCenter> center;
  if (!class_id) return nullptr;
  if (*class_id == IPlinqValueSet::kClassId) return new (std::nothrow) ValueSet;
  if (*class_id == IPlinqWindowChannel::kClassId) return new (std::nothrow) WindowChannel;
  if (*class_id == plinq::IEventCenter::kClassId) {
    EventCenter::Held().Add();
    return &*center;
  }
  return nullptr;
}
