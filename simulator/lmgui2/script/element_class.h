#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "simulator/lmgui2/script/runtime.h"

// Elements, their animations and their events as the scripts see them.
namespace sim {

void InstallElementClasses(Runtime& runtime);

// The script's handle to an element; null for none.
Value WrapElement(Runtime& runtime, Element* element);

// These raise a script error for what is no element, no tag, or no attribute.
Element& UnwrapElement(Runtime& runtime, const Value& value);
std::shared_ptr<Element> CreateElement(Runtime& runtime, std::wstring_view tag);
void SetAttribute(Element& element, const Value& name, const Value& value);

void CallListener(Runtime& runtime, const Listener& listener, POINT point);

}  // namespace sim
