#include "netengine/driver_check.h"

#include <gtest/gtest.h>

#include "common/registry.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"

namespace {

const std::wstring kServiceKey = L"SYSTEM\\CurrentControlSet\\Services\\zelnetm";

bool KeyExists(const std::wstring& key) { return YRegKey{}.Open(HKEY_LOCAL_MACHINE, key.c_str()); }

TEST(DriverCheck, ResetsTheRunCountOfAnInstalledDriver) {
  const test::ScopedRegistryValue image{kServiceKey, L"ImagePath",
                                        L"\\??\\" + test::WriteStageFile(L"zelnetm.sys", "x")};
  const test::ScopedRegistryValue count{kServiceKey, L"UnNormalRunCount", DWORD{3}};
  CheckMonitorDriver();

  uint64_t value = 1;
  DWORD size = sizeof(value);
  EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, kServiceKey.c_str(), L"UnNormalRunCount",
                         RRF_RT_REG_BINARY, nullptr, &value, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(value, 0u);
}

TEST(DriverCheck, DeletesAnyOtherEntryWithAllBelowItAndNothingBeside) {
  const std::wstring file = test::WriteStageFile(L"zelnetm.sys", "x");
  const test::ScopedRegistryValue neighbour{kServiceKey + L"2", L"Start", DWORD{1}};
  for (const std::wstring& path : {file, L"\\??\\" + file + L".gone", std::wstring{}}) {
    const test::ScopedRegistryValue image{kServiceKey, L"ImagePath", path};
    const test::ScopedRegistryValue deep{kServiceKey + L"\\a\\b", L"x", DWORD{1}};
    const test::ScopedRegistryValue second{kServiceKey + L"\\c", L"x", DWORD{1}};
    CheckMonitorDriver();
    EXPECT_FALSE(KeyExists(kServiceKey)) << testing::PrintToString(path);
  }
  EXPECT_TRUE(KeyExists(kServiceKey + L"2"));
}

}  // namespace
