#include "pagehost/lm_win.h"

#include <commctrl.h>

#include <array>

#include "pagehost/lm_api.h"
#include "simulator/faults/hang.h"
#include "tests/pagehost/test_page.h"
#include "tests/support/foreground_lock.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using test::Lines;
using test::TestPage;
using testing::ElementsAre;
using testing::IsEmpty;

BOOL CALLBACK NoteTooltip(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, std::size(name));
  if (name == std::wstring_view{TOOLTIPS_CLASSW}) *reinterpret_cast<HWND*>(found) = window;
  return TRUE;
}

HWND FindTooltip() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, reinterpret_cast<LPARAM>(&found));
  return found;
}

WNDPROC tooltip_procedure;
LPARAM tooltip_position;

LRESULT CALLBACK SpyOnTooltip(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TTM_TRACKPOSITION) tooltip_position = lparam;
  return CallWindowProcW(tooltip_procedure, window, message, wparam, lparam);
}

TEST(PageWindow, LoadsLaterInOrderAndForgetsAWindowThatIsGone) {
  TestPage page;
  page.AddScript(L"main.svg", R"(loadScriptResourceAndParseJson(["module.svg"], [], svgRoot())
                                 function SvgInit() { SetWindowText(title) })");
  page.AddScript(L"module.svg", R"(title <- "started")");
  page.StartLoading(L"main.svg");
  EXPECT_THAT(page.history, IsEmpty());
  EXPECT_FALSE(LmApi().LmHasJsonReady(page.page()));

  test::PumpMessages();
  EXPECT_THAT(page.history, ElementsAre(L"main.svg", L"init", L"module.svg", L"ready"));
  EXPECT_EQ(page.GetText(), L"started");
  EXPECT_TRUE(page.page_ready());

  DestroyWindow(page.window());
  EXPECT_FALSE(page.page_ready() || page.vm() || page.page() || page.window());
  EXPECT_EQ(FindTooltip(), nullptr);
}

TEST(PageWindow, OffersItsOperationsToTheScripts) {
  TestPage page;
  page.on_message = [](UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (message != WM_APP) return false;
    result = static_cast<LRESULT>(wparam) * 10 + lparam;
    OutputDebugStringA(std::to_string(result).c_str());
    return true;
  };
  page.Open();
  const std::pair<const char*, Lines> cases[] = {
      {R"(MoveWindow(1, 2, 31, 42); local r = GetWindowRect()
          print(format("%d %d %d %d", r.left, r.top, r.right, r.bottom)))",
       {"21 32 51 72"}},
      {"ShowWindow(); print(IsWindowVisible()); ShowWindow(true); print(IsWindowVisible())",
       {"0", "1"}},
      {R"(print(SetWindowText("网")); print(GetWindowText()); SetWindowText(); print(GetWindowText()))",
       {"1", "网", ""}},
      {R"(local t = "x"; while (t.len() < 600) t += t
          SetWindowText(t); print(GetWindowText().len()))",
       {"511"}},
      {"EnableWindow(false); print(IsWindowEnabled()); EnableWindow(); print(IsWindowEnabled())",
       {"false", "true"}},
      {"BringWindowToTop(); Invalidate(); SetActiveWindow(); print(IsZoomed() || IsIconic())",
       {"false"}},
      {R"(print(CppReportTallyx("table", "a=1&b=2") == null); CppReportTallyx("next", "c=3"))",
       {"true"}},
      {"print(SendMessage(0x8000, 1, 2) + 1); print(PostMessage(0x8000, 3)); SetFocus()",
       {"12", "13", "1"}},
  };
  for (const auto& [script, expected] : cases) EXPECT_EQ(page.Run(script), expected) << script;
  EXPECT_EQ(GetFocus(), page.window());
  // The reports go out off the window thread, in the order made.
  ASSERT_TRUE(page.report_sender().Run([] {}, test::kPatienceMs));
  EXPECT_EQ(test::ReadStageFile(L"usage_reports.txt"), "table a=1&b=2\nnext c=3\n");
  test::PumpMessages();
  EXPECT_THAT(page.TakeOutput(), ElementsAre("30"));
}

// The page goes on while the report library keeps its report.
TEST(PageWindow, ReportsWithoutWaitingForTheReportLibrary) {
  ASSERT_TRUE(SetEnvironmentVariableW(sim::kHangVariable, L"ytallyx"));
  {
    TestPage page;
    page.Open();
    EXPECT_EQ(page.Run(R"(CppReportTallyx("table", "a=1"); print("on"))"), Lines{"on"});
  }
  SetEnvironmentVariableW(sim::kHangVariable, nullptr);
}

TEST(PageWindow, ShowsTheCursorThatWasLastNamedCorrectly) {
  TestPage page;
  page.Open();
  const std::pair<std::string, const wchar_t*> steps[] = {
      {"IDC_WAIT", IDC_ARROW},  {"IDC_HAND", IDC_HAND},       {"idc_ibeam", IDC_HAND},
      {"IDC_IBEAM", IDC_IBEAM}, {"IDC_UPARROW", IDC_UPARROW}, {"IDC_ARROW", IDC_ARROW},
  };
  for (const auto& [name, cursor] : steps) {
    page.Run("SetCursor(\"any\", \"" + name + "\")");
    EXPECT_EQ(SendMessageW(page.window(), WM_SETCURSOR, 0, 0), 1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, cursor)) << name;
  }
}

TEST(PageWindow, SetsAndEmptiesItsTooltip) {
  TestPage page;
  page.Open();
  tooltip_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FindTooltip(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyOnTooltip)));
  const auto text = [&] {
    wchar_t buffer[80] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = page.window();
    tool.lpszText = buffer;
    SendMessageW(FindTooltip(), TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return std::wstring{buffer};
  };
  page.Run(R"(CppShowTip(true, "关闭", 100, 50))");
  EXPECT_EQ(text(), L"关闭");
  EXPECT_EQ(tooltip_position, MAKELPARAM(110, 40));
  EXPECT_TRUE(IsWindowVisible(FindTooltip()));
  page.Run(R"(CppShowTip(false, "ignored", 0, 0))");
  EXPECT_EQ(text(), L"");
  EXPECT_FALSE(IsWindowVisible(FindTooltip()));
}

TEST(PageWindow, GetsItsOwnTimersAndCanComeToTheFront) {
  TestPage page;
  page.Open(TestPage::kBlankUrl, WS_POPUP);
  bool ticked = false;
  page.on_message = [&](UINT message, WPARAM id, LPARAM, LRESULT&) {
    if (message == WM_TIMER && id == 7) ticked = page.KillTimer(id);
    return false;
  };
  EXPECT_TRUE(page.SetTimer(7, 1));
  EXPECT_TRUE(test::WaitUntil([&] { return ticked; }));

  // The foreground lock is the user's whole session's: it is lifted only while the page comes.
  const test::ScopedForegroundLock lock;
  ASSERT_TRUE(lock.is_set());
  page.Show(false);
  page.ForceForeground();
  EXPECT_TRUE(page.IsVisible());
  EXPECT_EQ(GetForegroundWindow(), page.window());
  EXPECT_EQ(test::ForegroundLockTimeout(), test::ScopedForegroundLock::kUsersTimeout);
}

TEST(PageWindow, RunsModalWithItsParentDisabledEachTime) {
  TestPage page;
  page.Open();
  page.on_message = [&](UINT message, WPARAM wparam, LPARAM, LRESULT&) {
    if (message != WM_APP) return false;
    EXPECT_FALSE(IsWindowEnabled(page.parent()));
    page.EndModal(static_cast<int>(wparam));
    return true;
  };
  for (const int result : {7, 8}) {
    test::PumpMessages();
    page.PostMessage(WM_APP, result, 0);
    EXPECT_EQ(page.RunModal(), result);
    EXPECT_TRUE(IsWindowEnabled(page.parent()));
  }
  PostQuitMessage(0);
  EXPECT_EQ(page.RunMessageLoop(), 0);
}

TEST(PageWindow, PostsTheEnginesMessagesForItsKeysWithRightControl) {
  TestPage page;
  page.Open();
  const auto posted_for = [&](BYTE held, WPARAM key) {
    std::array<BYTE, 256> keys{};
    keys[held] = 0x80;
    SetKeyboardState(keys.data());
    SendMessageW(page.window(), WM_KEYDOWN, key, 0);
    MSG message{};
    PeekMessageW(&message, page.window(), 85000, 86000, PM_REMOVE);
    return message.message;
  };
  EXPECT_EQ(posted_for(VK_RCONTROL, VK_F12), 85196u);
  EXPECT_EQ(posted_for(VK_RCONTROL, VK_F11), 85198u);
  EXPECT_EQ(posted_for(VK_RCONTROL, VK_F10), 0u);
  EXPECT_EQ(posted_for(VK_LCONTROL, VK_F12), 0u);
}

TEST(PageWindow, LeavesNothingBehind) {
  const auto use_pages = [](int count) {
    while (count-- > 0) {
      TestPage page;
      page.Open();
      page.Run(R"(local kept = $$("g"); kept.bind("click", @(...) kept, false, null)
                  setInterval(@() kept, 5)
                  Build(["text", {y = 20}, "text"]))");
      page.Click(5, 10);
      test::PumpMessages();
    }
    return std::array<size_t, 3>{size_t(test::CountGdiObjects()),
                                 size_t(test::CountKernelHandles()), test::CountHeapBytes()};
  };
  const auto [gdi, handles, heap] = use_pages(3);
  EXPECT_THAT(use_pages(20), ElementsAre(gdi, handles, testing::Lt(heap + 20'000)));
}

}  // namespace
