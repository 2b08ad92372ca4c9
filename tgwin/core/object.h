#pragma once

#include <windows.h>

#include <string_view>

#include "tgwin/core/attributes.h"

class TiXmlElement;

// Whatever is configured from an XML element.
class CTgObject {
 public:
  virtual ~CTgObject() = default;

  // True for the object's own tag only, not for that of a base class.
  virtual bool IsClass(std::string_view tag) const { return tag == GetClassName(); }

  // The tag, which each class keeps in a constant `kTag`.
  virtual const char* GetClassName() const = 0;

  // Sets the element's attributes in document order, then calls OnLoaded. False for null.
  virtual bool Load(const TiXmlElement* element);
  virtual void OnLoaded() {}

  // Answers kTgStored, kTgChanged or E_FAIL; see attributes.h. Names and values are UTF-8.
  virtual HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading);
};
