#pragma once

#include "common/win/unique_resource.h"

template <typename Interface>
void ReleaseInterface(Interface* object) {
  object->Release();
}

// Owns one reference to anything that is given back through Release(): a COM object, or an object
// of one of the suite's libraries.
template <typename Interface>
class ComPtr : public UniqueResource<Interface*, &ReleaseInterface<Interface>> {
 public:
  using UniqueResource<Interface*, &ReleaseInterface<Interface>>::UniqueResource;

  Interface* operator->() const { return this->get(); }
  Interface& operator*() const { return *this->get(); }

  // put() for the calls that hand out an object through a void**.
  void** put_void() { return reinterpret_cast<void**>(this->put()); }
};
