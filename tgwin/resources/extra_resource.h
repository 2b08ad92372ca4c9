#pragma once

#include <windows.h>
#include <objidl.h>

// An outside source of resources. A type is a text such as "png", or the number RT_BITMAP. Each
// operation answers true when a stream came back, which the caller then releases.
class ITgExtraResource {
 public:
  // What the source keeps for this module, for all modules, and under the number alone.
  virtual bool GetModuleResource(const wchar_t* type, UINT id, IStream** stream) = 0;
  virtual bool GetCommonResource(const wchar_t* type, UINT id, IStream** stream) = 0;
  virtual bool GetResourceById(const wchar_t* type, UINT id, IStream** stream) = 0;

 protected:
  ~ITgExtraResource() = default;
};
