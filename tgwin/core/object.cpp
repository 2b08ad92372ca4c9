#include "tgwin/core/object.h"

#include <tinyxml.h>

bool CTgObject::Load(const TiXmlElement* element) {
  if (!element) return false;
  for (auto* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
    SetAttribute(attribute->Name(), attribute->Value(), /*loading=*/true);
  }
  OnLoaded();
  return true;
}

HRESULT CTgObject::SetAttribute(std::string_view, std::string_view, bool) { return E_FAIL; }
