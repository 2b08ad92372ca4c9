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

  using Load = std::function<HMODULE(LoaderSearch)>;
  const std::pair<const char*, Load> loads[] = {
      {"by name", [](LoaderSearch s) { return LoadLibraryByName(L"planted.dll", 0, s); }},
      {"by a relative path",
       [](LoaderSearch s) { return LoadLibraryByName(L"sub\\planted.dll", 0, s); }},
      {"by name, for resources",
       [](LoaderSearch s) { return LoadLibraryByName(L"planted.dll", kResourcesOnly, s); }},
      {"at a bare name", [](LoaderSearch s) { return LoadLibraryAt(L"planted.dll", 0, s); }},
      {"at a relative path",
       [](LoaderSearch s) { return LoadLibraryAt(L"sub\\planted.dll", 0, s); }},
      {"from the system", [](LoaderSearch s) { return LoadSystemLibrary(L"planted.dll", s); }},
  };
  // Also as on a system whose loader cannot be restricted.
  for (const LoaderSearch search : {LoaderSearch::kRestricted, LoaderSearch::kAltered}) {
    for (const auto& [how, load] : loads) {
      const UniqueModule library{load(search)};
      EXPECT_FALSE(library) << how << (search == LoaderSearch::kAltered ? ", altered" : "");
    }
  }
  EXPECT_THAT(planted.Marks(), ElementsAre(testing::EndsWith("current\\sub\\planted.dll")));
}

// Without the loader's restrictions a name is looked for beside the host, and a library of the
// system is loaded by its full path.
TEST(LibrarySearch, KeepsToTheHostsFolderWhereTheLoaderCannotBeRestricted) {
  const test::PlantedFiles planted{{L"planted.dll"}, {}};
  const std::wstring beside_host = test::CopyStageFile(L"planted\\marked.dll", L"planted.dll");

  const UniqueModule by_name{LoadLibraryByName(L"planted.dll", 0, LoaderSearch::kAltered)};
  EXPECT_EQ(GetModuleFilePath(by_name.get()), beside_host);
  const UniqueModule at_path{LoadLibraryAt(beside_host, 0, LoaderSearch::kAltered)};
  EXPECT_EQ(at_path.get(), by_name.get());
  const UniqueModule system{LoadSystemLibrary(L"msimg32.dll", LoaderSearch::kAltered)};
  EXPECT_EQ(GetModuleFolder(system.get()), SystemFolder());
  EXPECT_THAT(planted.Marks(), IsEmpty());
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
