#include "common/library_search.h"

#include <functional>

#include <gmock/gmock.h>

#include "common/paths.h"
#include "common/win/gdi.h"
#include "common/win/handles.h"
#include "common/win/module_resource.h"
#include "tests/support/planted_files.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  GetSystemDirectoryW(folder, MAX_PATH);
  return AddTrailingSlash(folder);
}

TEST(LibrarySearch, NeverTakesWhatTheSystemsOwnSearchWouldFind) {
  const test::PlantedFiles planted{{L"planted.dll", L"sub\\planted.dll"}, {}};
  {
    // The fault that the rest would show.
    const UniqueModule found{LoadLibraryW(L"sub\\planted.dll")};
    ASSERT_TRUE(found);
    ASSERT_THAT(planted.Marks(), ElementsAre(testing::EndsWith("current\\sub\\planted.dll")));
  }

  const std::pair<const char*, std::function<HMODULE()>> loads[] = {
      {"by name", [] { return LoadLibraryByName(L"planted.dll"); }},
      {"by a relative path", [] { return LoadLibraryByName(L"sub\\planted.dll"); }},
      {"by name, for resources", [] { return LoadLibraryByName(L"planted.dll", kResourcesOnly); }},
      {"at a bare name", [] { return LoadLibraryAt(L"planted.dll"); }},
      {"at a relative path", [] { return LoadLibraryAt(L"sub\\planted.dll"); }},
      {"from the system", [] { return LoadSystemLibrary(L"planted.dll"); }},
  };
  for (const auto& [how, load] : loads) {
    const UniqueModule library{load()};
    EXPECT_FALSE(library) << how;
  }
  EXPECT_THAT(planted.Marks(), ElementsAre(testing::EndsWith("current\\sub\\planted.dll")));
}

TEST(LibrarySearch, FindsANameBesideTheHostAndInTheSystemFolder) {
  const test::PlantedFiles planted{{L"planted.dll"}, {}};
  const std::wstring beside_host = test::CopyStageFile(L"planted\\marked.dll", L"planted.dll");
  test::CopyStageFile(L"planted\\marked.dll", L"sub\\planted.dll");

  const UniqueModule by_name{LoadLibraryByName(L"planted.dll")};
  EXPECT_EQ(GetModuleFilePath(by_name.get()), beside_host);
  const UniqueModule by_path{LoadLibraryByName(L"sub\\planted.dll")};
  EXPECT_EQ(GetModuleFilePath(by_path.get()), test::StagePath(L"sub\\planted.dll"));
  const UniqueModule system{LoadSystemLibrary(L"msimg32.dll")};
  EXPECT_EQ(GetModuleFolder(system.get()), SystemFolder());
  EXPECT_THAT(planted.Marks(), IsEmpty());
}

// Resources are what such a library is for: all of the kinds that the module reads.
TEST(LibrarySearch, MapsALibraryForItsResourcesWithoutRunningIt) {
  const UniqueModule resources{LoadLibraryAt(test::StagePath(L"yskinmgr.dll"), kResourcesOnly)};
  ASSERT_TRUE(resources);
  EXPECT_FALSE(GetModuleHandleW(L"yskinmgr.dll"));
  EXPECT_FALSE(ReadModuleResource(resources.get(), MAKEINTRESOURCEW(60001), L"xml").empty());
  const UniqueModule images{LoadLibraryByName(L"yfloatres.dll", kResourcesOnly)};
  EXPECT_FALSE(ReadModuleResource(images.get(), L"FLOAT_BALL", L"LMRES").empty());
  EXPECT_FALSE(GetModuleHandleW(L"yfloatres.dll"));

  constexpr UINT kToolbarStrip = 120;  // A bitmap that the common controls have.
  const UniqueModule controls{LoadLibraryAt(SystemFolder() + L"comctl32.dll", kResourcesOnly)};
  const UniqueBitmap bitmap{LoadBitmapW(controls.get(), MAKEINTRESOURCEW(kToolbarStrip))};
  EXPECT_TRUE(bitmap);
}

}  // namespace
