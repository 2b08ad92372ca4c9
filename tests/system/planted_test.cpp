// The panel in a suite that lacks one of its files, with a copy that leaves a mark under the name
// of every library and program that the module loads or starts, in the host's current folder and in
// a folder on PATH. Whoever can write there must not get to run code inside the suite: none of
// them is ever run, and the panel does without what is missing.

#include <optional>
#include <utility>

#include "common/files.h"
#include "simulator/yplinqn/process_watch.h"
#include "tests/support/planted_files.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"
#include "tests/system/system_test.h"

namespace test {
namespace {

using testing::IsEmpty;

constexpr sim::Rates kDownloaderRates{500 * kKb, 20 * kKb};

// Every name, and every path relative to a folder, that the module gives the system to load.
const std::vector<std::wstring> kLibraries = {L"yskinmgr.dll",
                                              L"lmgui2.dll",
                                              L"lmgui2opt.dll",
                                              L"ysysopteng.dll",
                                              L"yplinqn.dll",
                                              L"yfcdetect.dll",
                                              L"security\\vrxscan\\yfcdetect.dll",
                                              L"ytoolupd.dll",
                                              L"ytallyx.dll",
                                              L"operation\\cas\\ytallyx.dll",
                                              L"ysoft\\ytallyx.dll",
                                              L"lmtutil.dll",
                                              L"yfloatres.dll",
                                              L"vrxbase.dll",
                                              L"dwmapi.dll",
                                              L"uxtheme.dll",
                                              L"comctl32.dll",
                                              L"advapi32.dll",
                                              L"msimg32.dll"};
const std::vector<std::wstring> kPrograms = {L"vrxtray.exe", L"zelmain.exe", L"feedbackwin.exe",
                                             L"iexplore.exe"};

// The libraries that the panel's journey loads as code, with the file that leads to each: the
// detector is asked about the programs that the event library says have started.
const std::pair<const wchar_t*, const wchar_t*> kLoadedOnTheWay[] = {
    {L"yskinmgr.dll", L"yskinmgr.dll"},
    {L"lmgui2.dll", L"lmgui2.dll"},
    {L"ysysopteng.dll", L"ysysopteng.dll"},
    {L"yplinqn.dll", L"yplinqn.dll"},
    {L"ytallyx.dll", L"ytallyx.dll"},
    {L"ytoolupd.dll", L"ytoolupd.dll"},
    {L"security\\vrxscan\\yfcdetect.dll", L"yplinqn.dll"},
};

struct Missing {
  std::string name;
  std::wstring file;  // Below the stage; empty for none.
  bool install_folder_known;
};

class Planted : public SystemTest, public testing::WithParamInterface<Missing> {
 protected:
  void SetUp() override {
    if (!GetParam().file.empty()) DeleteStageFile(GetParam().file);
    if (GetParam().install_folder_known) {
      install_folder_.emplace(L"SOFTWARE\\corvane\\Antivirus", L"ProgramPath", StagePath());
    }
  }

  static bool IsStaged(const wchar_t* file) { return FileExists(StagePath(file)); }

  // What the user does with the panel, in so far as it reaches the suite's files.
  void UseThePanel() {
    if (!IsStaged(L"yskinmgr.dll")) {
      ASSERT_TRUE(host().LoadTab());
      EXPECT_FALSE(host().CreateTab());
      EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
      return;
    }
    ASSERT_TRUE(host().Open());
    if (!IsStaged(L"lmgui2.dll")) {
      EXPECT_FALSE(host().tab_window());
      return;
    }
    // The line is measured on the first start, once the engine is up, and the program that runs
    // by then is listed.
    harness().StartProgram(L"heronget.exe", kDownloaderRates);
    ASSERT_TRUE(Eventually([&] { return SavedLineSpeed() != 0 || panel().IsOffLine(); }));
    // A program that starts before the event library has the engine's subscription goes unheard,
    // as with the real one, and the engine may be up before then when the library is slow. Once
    // the library says that it has it, the next program is identified when it starts.
    if (IsStaged(L"yplinqn.dll")) {
      ASSERT_TRUE(Eventually(sim::IsWatchingProcesses));
      harness().StartProgram(L"mistdrive.exe", kDownloaderRates);
    }
    // The off-line page then covers the header. The forum that it offers is opened as the
    // suite utility's tests open it.
    ASSERT_EQ(panel().IsOffLine(), !IsStaged(L"ytoolupd.dll"));
    if (panel().IsOffLine()) return;
    EXPECT_TRUE(AwaitTraffic());

    const auto tool_box = [] { return FindWindowW(nullptr, L"Tool box /tool:from:3"); };
    panel().Click(layout::kToolBoxButton);
    if (IsStaged(L"zelmain.exe")) {
      ASSERT_TRUE(Eventually(tool_box));
      PostMessageW(tool_box(), WM_CLOSE, 0, 0);
      EXPECT_TRUE(Eventually([&] { return !tool_box(); }));
    }
  }

 private:
  std::optional<ScopedRegistryValue> install_folder_;
};

TEST_P(Planted, NothingPlantedRunsAndThePanelDoesWithoutWhatIsMissing) {
  const PlantedFiles planted{kLibraries, kPrograms};
  ASSERT_NO_FATAL_FAILURE(UseThePanel());

  // By the name alone, as a planted library of that name would be found too. The detector is
  // loaded on its worker, which may still be on its way.
  if (host().tab_window()) {
    for (const auto& [library, cause] : kLoadedOnTheWay) {
      const std::wstring path = library;
      const std::wstring name = path.substr(path.rfind(L'\\') + 1);
      const auto loaded = [&] { return GetModuleHandleW(name.c_str()) != nullptr; };
      if (IsStaged(library) && IsStaged(cause)) {
        EXPECT_TRUE(Eventually(loaded)) << path.c_str();
      } else {
        EXPECT_FALSE(loaded()) << path.c_str();
      }
    }
  }
  ClosePanel();
  EXPECT_THAT(planted.Marks(), IsEmpty());
}

std::vector<Missing> AllMissing() {
  const std::pair<const char*, const wchar_t*> files[] = {
      {"Nothing", L""},
      {"SkinManager", L"yskinmgr.dll"},
      {"PageEngine", L"lmgui2.dll"},
      {"ProcessList", L"ysysopteng.dll"},
      {"EventLibrary", L"yplinqn.dll"},
      {"Detector", L"security\\vrxscan\\yfcdetect.dll"},
      {"Downloader", L"ytoolupd.dll"},
      {"ReportLibrary", L"ytallyx.dll"},
      {"DomainTransfer", L"lmtutil.dll"},
      {"FloatResources", L"yfloatres.dll"},
      {"Tray", L"vrxtray.exe"},
      {"MainProgram", L"zelmain.exe"},
  };
  std::vector<Missing> all;
  for (const bool known : {false, true}) {
    for (const auto& [name, file] : files) {
      all.push_back({std::string{name} + (known ? "Installed" : "NotInstalled"), file, known});
    }
  }
  return all;
}

void PrintTo(const Missing& missing, std::ostream* out) { *out << missing.name; }

INSTANTIATE_TEST_SUITE_P(, Planted, testing::ValuesIn(AllMissing()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace test
