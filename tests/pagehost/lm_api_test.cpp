#include "pagehost/lm_api.h"

#include <cstring>

#include "common/paths.h"
#include "pagehost/script_binding.h"
#include "pagehost/script_calls.h"
#include "tests/pagehost/test_page.h"
#include "tests/support/registry_value.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

constexpr wchar_t kEngine[] = L"lmgui2.dll";
constexpr wchar_t kAlternative[] = L"lmgui2opt.dll";

// Runs the test below in a copy of this program, and answers whether it chose the alternative.
bool ChoosesAlternativeAs(const std::wstring& program) {
  const std::wstring path = test::StagePath(program);
  EXPECT_TRUE(CopyFileW(GetModuleFilePath(nullptr).c_str(), path.c_str(), FALSE));
  std::wstring command =
      L'"' + path + L"\" --gtest_filter=EngineChoice.IsTheStandardBuildByDefault --gtest_brief=1";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                             nullptr, nullptr, &startup, &started));
  const UniqueHandle process{started.hProcess};
  const UniqueHandle thread{started.hThread};
  DWORD failures = 0;
  EXPECT_EQ(WaitForSingleObject(process.get(), test::kPatienceMs), WAIT_OBJECT_0);
  GetExitCodeProcess(process.get(), &failures);
  DeleteFileW(path.c_str());
  return failures == 1;
}

TEST(EngineChoice, IsTheStandardBuildByDefault) { EXPECT_STREQ(ChooseLmGuiDll(), kEngine); }

TEST(EngineChoice, IsTheAlternativeOnlyForTheTrayInATrial) {
  const struct {
    const wchar_t* program;
    const char* trial;
    const char* control;
    bool alternative;
  } cases[] = {
      {L"vrxtray.exe", "1337", "", true},          {L"vrxtray.exe", "1509", "enable=2", true},
      {L"vrxtray.exe", "1337", "enable=0", false}, {L"vrxtray.exe", "1338", "", false},
      {L"VrxTray.exe", "1337", "", false},
  };
  for (const auto& [program, trial, control, alternative] : cases) {
    test::WriteStageFile(L"ressrc\\chs\\tidefeed.svr", std::string{"[Common]\nTryNo="} + trial);
    test::WriteStageFile(L"cloudctrl.config", std::string{"[lmgui2opt]\n"} + control);
    EXPECT_EQ(ChoosesAlternativeAs(program), alternative) << trial << ' ' << control;
  }
}

TEST(EngineChoice, FollowsWhatIsAlreadyLoaded) {
  const UniqueModule alternative{LoadLibraryW(test::CopyStageFile(kEngine, kAlternative).c_str())};
  EXPECT_STREQ(ChooseLmGuiDll(), kAlternative);
  const UniqueModule standard{LoadLibraryW(test::StagePath(kEngine).c_str())};
  EXPECT_STREQ(ChooseLmGuiDll(), kEngine);
}

test::ScopedRegistryValue InstallIn(const wchar_t* folder) {
  return {L"software\\corvane\\antivirus", L"ProgramPath", test::StagePath(folder)};
}

TEST(EngineSearch, PrefersTheHostsFolder) {
  test::CopyStageFile(kEngine, L"suite\\lmgui2.dll");
  const auto installed = InstallIn(L"suite");
  EXPECT_EQ(LoadLmGui(), 0);
  EXPECT_EQ(LmApi().library.path(), test::StagePath(kEngine));
}

TEST(EngineSearch, EndsInTheInstallFolderAndNeverInTheCurrentOne) {
  const std::wstring moved = test::MoveStageFile(kEngine, L"suite\\lmgui2.dll");
  ASSERT_TRUE(SetCurrentDirectoryW(test::StagePath(L"suite").c_str()));
  EXPECT_EQ(LoadLmGui(), 0);
  EXPECT_FALSE(LmApi().LmGetMainGuiObj);

  const auto installed = InstallIn(L"suite");
  LoadLmGui();
  EXPECT_EQ(LmApi().library.path(), moved);
}

struct BoundPage : test::TestPage {
  BoundPage() {
    on_script_init = [](HSQUIRRELVM vm) {
      const SqObject script_class = RegisterNPWndClass(vm, L"NPWnd");
      SqRegisterConstructor(script_class, vm, SqConstructHostInstance);
      SqBindCppGetSoftName(script_class, &BoundPage::Name);
    };
    AddScript(L"busy.svg", R"(
        function SvgInit() { GetWindowRect(); SetWindowText("a"); EnableWindow(true); IsZoomed() }
        function sqsu_InsertItem(...) { NPWnd().CppGetSoftName(1); NPWnd().CppGetSoftName() })");
  }

  std::wstring Name(int) const { return L"name"; }
};

TEST(MissingEngine, LeavesEveryOperationHarmless) {
  // Any library will do for an engine without a single entry.
  for (const bool has_library : {false, true}) {
    test::DeleteStageFile(kEngine);
    if (has_library) test::CopyStageFile(L"flowpane.dll", kEngine);
    if (!has_library) test::WriteStageFile(kEngine, "no library");
    EXPECT_EQ(LoadLmGui(), 0);
    EXPECT_EQ(LmApi().library.module() != nullptr, has_library);

    BoundPage page;
    SetFocus(page.parent());
    EXPECT_EQ(page.Create(page.parent(), WS_CHILD, 0, {}, 0, 0), -1);
    page.LoadPage(L"busy.svg");
    page.Show(true);
    page.SetFocus();
    page.ShowTip(true, L"tip", 0, 0);
    page.on_script_init(nullptr);
    SqCallRootFunction(page.vm(), L"SvgInit");
    EXPECT_EQ(GetFocus(), page.parent());
    EXPECT_FALSE(page.SetTimer(1, 1) || page.PostMessage(WM_APP, 0, 0) || page.ForceForeground());
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(page.GetWindowRect(&rect)->bottom, 4);
    EXPECT_TRUE(LmApi().LmHasJsonReady(nullptr));
    EXPECT_EQ(LmApi().sq_gettype(nullptr, 2), SqType::kNull);
  }
}

TEST(MissingEntry, HarmsNothingAndLeavesTheStackAlone) {
  LoadLmGui();
  LmApiTable& table = internal::lm_api_table;
  const auto height = table.sq_gettop;
  // The entries are one pointer each, and lie side by side.
  auto* const last = reinterpret_cast<std::byte*>(&table.sq_stackinfos);
  for (auto* entry = reinterpret_cast<std::byte*>(&table.LmGetMainGuiObj); entry <= last;
       entry += sizeof(void*)) {
    SCOPED_TRACE((last - entry) / sizeof(void*));
    void* function;
    std::memcpy(&function, entry, sizeof function);
    EXPECT_NE(function, nullptr);
    std::memset(entry, 0, sizeof function);
    {
      BoundPage page;
      page.Create(page.parent(), WS_CHILD, 0, {}, 0, 0);
      page.LoadPage(L"busy.svg");
      test::PumpMessages();
      SqCallInsertItem(page.vm(), 1, L"name", true, false, 2, 3, 4, 5);
      EXPECT_EQ(page.vm() ? height(page.vm()) : 0, 0);
    }
    std::memcpy(entry, &function, sizeof function);
  }
}

int ServeThroughSlot(void*, void*, void*, void*, const wchar_t*, ILmResourceSink* sink) {
  constexpr std::string_view kScript = "print(7)";
  test::CallSlot<void, const void*, uint32_t>(sink, 0, kScript.data(), kScript.size());
  return kLmServed;
}

TEST(ResourceSink, TakesItsBytesInTheFirstSlot) {
  test::TestPage page;
  page.StartLoading();
  LmApi().LmRegisterResHandle(page.page(), ServeThroughSlot);
  ASSERT_TRUE(test::WaitUntil([&] { return page.page_ready(); }));
  EXPECT_EQ(page.TakeOutput(), test::Lines{"7"});
}

}  // namespace
