#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "tests/tgwin/support/pictures.h"
#include "tgwin/resources/extra_resource.h"

namespace test {

// The framework's resource provider for one scope, in place of the skin manager.
class FakeResources final : public ITgExtraResource {
 public:
  FakeResources();
  FakeResources(const FakeResources&) = delete;
  FakeResources& operator=(const FakeResources&) = delete;
  ~FakeResources();

  // The type is a text or RT_BITMAP.
  void Add(const wchar_t* type, UINT id, std::string bytes);
  void AddPng(UINT id, const Picture& picture);

  bool GetModuleResource(const wchar_t* type, UINT id, IStream** stream) override;
  bool GetCommonResource(const wchar_t*, UINT, IStream**) override { return false; }
  bool GetResourceById(const wchar_t*, UINT, IStream**) override { return false; }

 private:
  std::map<std::pair<std::wstring, UINT>, std::string> items_;
};

// Puts skin elements into the skin table, in place of any that have their names.
void AddSkins(std::string_view elements);

// Switches scaling on for a screen of that DPI. Call it before anything asks TgDpi.
void SimulateDpi(int dpi);

}  // namespace test
