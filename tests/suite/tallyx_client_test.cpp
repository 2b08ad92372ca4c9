#include "suite/tallyx_client.h"

#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/win/handles.h"
#include "tests/support/registry_value.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"

namespace {

// The last step names no folder, and the current one is never it.
TEST(TallyxClient, SearchesInEachProductsOrder) {
  const struct {
    int product;
    std::vector<std::wstring> places;
    std::wstring never;
  } orders[] = {
      {0, {L"operation\\cas\\", L"", L"suite\\operation\\cas\\"}, L"current\\operation\\cas\\"},
      {1, {L"", L"halvex\\"}, L"current\\"},
      {2, {L"ysoft\\", L"moduvant\\ysoft\\"}, L"current\\ysoft\\"},
  };
  const test::ScopedRegistryValue folders[] = {
      {L"SOFTWARE\\corvane\\Antivirus", L"ProgramPath", test::StagePath(L"suite")},
      {L"SOFTWARE\\Halvex", L"Install Path", test::StagePath(L"halvex\\")},
      {L"SOFTWARE\\Gearhaus\\Moduvant", L"AppPath", test::StagePath(L"moduvant")},
  };
  test::MoveStageFile(L"ytallyx.dll", L"current\\spare.bin");
  ASSERT_TRUE(SetCurrentDirectoryW(test::StagePath(L"current").c_str()));

  for (const auto& [product, places, never] : orders) {
    for (const auto& place : places)
      test::CopyStageFile(L"current\\spare.bin", place + L"ytallyx.dll");
    for (const auto& place : places) {
      ASSERT_TRUE(YTallyxClientLoader{product}.report()) << place;
      const HMODULE library = GetModuleHandleW(L"ytallyx.dll");
      EXPECT_EQ(GetModuleFolder(library), test::StagePath(place));

      // A loaded library is taken as it is, so this one FreeLibrary unloads it.
      EXPECT_EQ(LoadTallyxDll(), library);
      FreeLibrary(library);
      test::DeleteStageFile(place + L"ytallyx.dll");
    }
    test::CopyStageFile(L"current\\spare.bin", never + L"ytallyx.dll");
    EXPECT_FALSE(YTallyxClientLoader{product}.report()) << never;
    test::DeleteStageFile(never + L"ytallyx.dll");
  }
}

TEST(TallyxClient, HasNoObjectWhenInitFails) {
  CreateDirectoryW(test::StagePath(L"usage_reports.txt").c_str(), nullptr);
  EXPECT_FALSE(YTallyxModule{}.report());
}

TEST(TallyxBorder, Slots) {
  using test::CallSlot;
  void* report = GetExport<void* (*)(const wchar_t*)>(
      LoadTallyxDll(), "GetExportInterface")(L"1A92A938-8330-73a9-D2DD-96D26ACD673F");
  ASSERT_TRUE(CallSlot<int>(report, 1));
  CallSlot<void>(report, 3, L"table");
  CallSlot<void>(report, 4, L"a=1&b=2");
  CallSlot<void>(report, 5, L"c", -3);
  CallSlot<void>(report, 6, L"d", L"网");
  CallSlot<int>(report, 8, 0);
  CallSlot<void>(report, 2);
  EXPECT_EQ(test::ReadStageFile(L"usage_reports.txt"), "table a=1&b=2&c=-3&d=网\n");
}

}  // namespace
