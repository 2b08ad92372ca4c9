#include "common/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, AreCutAtTheRightSeparator) {
  const struct {
    const wchar_t *path, *folder, *name, *parent;
  } cases[] = {
      {L"c:\\a\\b\\", L"c:\\a\\b\\", L"", L"c:\\a"},
      {L"c:\\a/b.exe", L"c:\\", L"b.exe", L"c:"},
      {L"a/b.exe", L"a/", L"b.exe", L"a/b.exe"},
      {L"name", L"", L"name", L"name"},
  };
  for (const auto& [path, folder, name, parent] : cases) {
    EXPECT_EQ(GetFolderPart(path), folder);
    EXPECT_EQ(GetFileNamePart(path), name);
    EXPECT_EQ(GetParentFolder(path), parent);
  }
}

TEST(Paths, AreFullOnlyFromADriveOrAServer) {
  for (const wchar_t* full : {L"c:\\a", L"Z:/a", L"\\\\server\\share", L"\\\\?\\c:\\a"}) {
    EXPECT_TRUE(IsFullPath(full)) << full;
  }
  for (const wchar_t* partial : {L"", L"a.dll", L"a\\b.dll", L"\\a.dll", L"c:a.dll", L"c:",
                                 L"1:\\a", L"\\\\\\a", L"..\\a.dll"}) {
    EXPECT_FALSE(IsFullPath(partial)) << partial;
  }
}

TEST(Paths, NameTheModule) {
  std::wstring path;
  ASSERT_EQ(GetModuleFileNameLong(GetThisModule(), path), S_OK);
  EXPECT_EQ(path, GetModuleFolder(nullptr) + L"common_tests.exe");

  const auto no_module = reinterpret_cast<HMODULE>(0x1230000);
  EXPECT_EQ(GetModuleFileNameLong(no_module, path), E_FAIL);
  EXPECT_EQ(GetModuleFolder(no_module), L"");
}

}  // namespace
