#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/gdi.h"
#include "tgwin/resources/extra_resource.h"

inline constexpr wchar_t kTgXmlType[] = L"xml";
inline constexpr wchar_t kTgPngType[] = L"png";
inline constexpr wchar_t kTgJpgType[] = L"jpg";

// Looks resources up by number: at the provider, then in the resource module, then in this module.
// For the window thread only.
class TgResManager {
 public:
  static TgResManager& Instance();

  // Borrowed; may be null.
  void SetProvider(ITgExtraResource* provider) { provider_ = provider; }

  // Maps the library at that full path as the resource module, in place of an earlier one. Its
  // resources are read, its code never runs.
  void LoadResourceModule(const std::wstring& path);

  // Unmaps the resource module. At unload it is left as it is: see SuiteUse.
  void FreeResourceModule();

  // Appends the text of every source that has one. True when the list is not empty.
  bool LoadXmlAll(UINT id, std::vector<std::string>& texts) const;

  // The bytes of the first source that has them.
  bool LoadData(UINT id, const wchar_t* type, std::string& bytes, bool allow_provider) const;

  bool LoadBitmap(UINT id, UniqueBitmap& bitmap) const;

 private:
  using Request = bool (ITgExtraResource::*)(const wchar_t*, UINT, IStream**);

  // Empty for a miss.
  std::string AskProvider(Request request, const wchar_t* type, UINT id) const;

  // The modules that may hold the resource, in the order of search.
  std::vector<HMODULE> ModulesFor(UINT id) const;

  ITgExtraResource* provider_ = nullptr;
  HMODULE resource_module_ = nullptr;
};
