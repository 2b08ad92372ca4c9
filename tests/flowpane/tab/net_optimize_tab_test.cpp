/*
 * Takes the panel through its life: creation, showing, hiding, dragging and release. The engine is
 * let through by ReleaseEngine and the page by AwaitPages, and the tests put the two in either
 * order, since the panel has to work with a placeholder until it has both. The later tests release
 * the panel from inside a call that it is making itself, and use the reference count of a token
 * held by the engine's builder to see when the panel is really destroyed.
 */
#include <functional>
#include <memory>
#include <utility>

#include "common/bundle.h"
#include "pagehost/lm_api.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/stage.h"

namespace test {
namespace {

using Panel = PanelFixture;

constexpr char kSourceReport[] = "pelmora_newnetteb_source source=1&version=3";

TEST_F(Panel, UsesThePlaceholderUntilTheWindowThreadTakesTheEngine) {
  engine.Add(7, {Process(70, 2048)});
  Create();
  EXPECT_EQ(panel->GetText(), L"nettab");
  AwaitPages();
  EXPECT_EQ(panel->GetText(), L"yfloatmainexe-{FB1334EC-CD1D-4700-9190-85D1FC13661D}");
  EXPECT_FALSE(panel->tip().IsVisible());
  PageCalls();

  const Lines without_engine{"Cpp2SqSetNetMode(internet)", "Cpp2SqSetBandwidth(0)",
                             "sqsu_EmptyList(0)"};
  panel->Activate(true);
  EXPECT_EQ(PageCalls(), without_engine);
  // The message by itself brings no engine: the page is sent the placeholder's values once more.
  Send(Tab::kEngineReadyMessage);
  EXPECT_EQ(PageCalls(), without_engine);

  // The row holds values divided by 1024: the bandwidth of 4194304 becomes 4096 and the speed of
  // 2048 becomes 2.
  ReleaseEngine();
  EXPECT_THAT(
      PageCalls(),
      ElementsAre("Cpp2SqSetNetMode(internet)", "Cpp2SqSetBandwidth(4194304)", "sqsu_EmptyList(0)",
                  "sqsu_InsertItem(7, P7, false, false, 0, 4096, 2, 0)", "sqsu_LayoutItems(false)",
                  "sqsu_RemoveNettabListLoading()"));
  Close();
  // The panel was activated before it had the engine, yet the mode and the background state reach
  // the engine, once each.
  EXPECT_THAT(engine.TakeCalls(),
              ElementsAre("Start", "SetMode(2)", "SetBackground(0)", "Stop", "Release"));
}

// Message 1029 then changes nothing: the engine is shown with the page.
TEST_F(Panel, TakesAnEngineThatCameBeforeThePageOnceThePageIsReady) {
  engine.Add(7, {Process(70, 2048)});
  Create();
  panel->Activate(true);
  ReleaseEngine();
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start"));

  AwaitPages();
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetMode(2)", "SetBackground(0)"));
  EXPECT_THAT(PageCalls(), Contains("sqsu_InsertItem(7, P7, false, false, 0, 4096, 2, 0)"));
  EXPECT_THAT(TakeSentReports(), ElementsAre(kSourceReport, kSourceReport));
}

TEST_F(Panel, ReleasesAnEngineThatWasNeverTaken) {
  Create();
  Close();
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start", "Stop", "Release"));

  Create();
  // The pointer is cleared before the release, so that the fixture keeps none to a panel that is
  // gone.
  std::exchange(panel, nullptr)->Release();
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start", "Stop", "Release")) << "without Destroy";
}

// The builder's engine is stopped when the builder comes back at last.
TEST_F(Panel, IsDestroyedWhileItsBuilderHangsAndLeavesTheEngineToIt) {
  YEvent let_go;
  ASSERT_TRUE(let_go.Create(/*manual_reset=*/true));
  // The builder holds a copy, so the count falls back to 1 when the builder's closure is
  // destroyed.
  const auto token = std::make_shared<int>();
  LoadLmGui();
  // The builder ignores the event it is given and waits on one of the test's own, so nothing the
  // panel does can end the wait.
  panel = Tab::New([&, token](INetworkEngine::ICallback* callback, const YEvent&) {
    RunningEngine running{&engine, callback};
    let_go.Wait(INFINITE);
    return running;
  });
  ASSERT_EQ(panel->Create(&host, host.window(), &kBounds), 1);
  AwaitPages();
  panel->Activate(true);
  Close();
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start"));

  ASSERT_EQ(let_go.Set(), 0);
  // Waiting here also keeps let_go alive for the builder, which holds it by reference.
  ASSERT_TRUE(WaitUntil([&] { return token.use_count() == 1; }));
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Stop", "Release"));
}

TEST_F(Panel, ShowsAndHidesAsTheHostSays) {
  Create();
  AwaitPages();
  ReleaseEngine();
  // Becoming visible shows the panel only if the host's current tab is this one, compared without
  // regard to case: "scan" leaves it hidden, "NETTAB" shows it.
  panel->Activate(false);
  host.SelectTab(L"scan");
  panel->OnHostVisible(true);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("Start", "SetMode(2)"));
  EXPECT_THAT(TakeSentReports(), IsEmpty());

  host.SelectTab(L"NETTAB");
  panel->OnHostVisible(true);
  // The repeated notice must change nothing, hence the single report below; Activate, in contrast,
  // reports again even when the panel is already visible.
  panel->OnHostVisible(true);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(GetFocus(), panel->window());
  EXPECT_TRUE(IsRunning(Tab::kListTimer));
  EXPECT_THAT(TakeSentReports(), ElementsAre(kSourceReport));
  panel->Activate(true);
  EXPECT_THAT(TakeSentReports(), ElementsAre(kSourceReport));
  engine.TakeCalls();

  // Two ways of hiding in a row count as one: one SetBackground(1) and one limit report.
  panel->OnHostVisible(false);
  panel->Activate(false);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(IsRunning(Tab::kListTimer));
  EXPECT_THAT(engine.TakeCalls(), ElementsAre("SetBackground(1)"));
  EXPECT_THAT(TakeSentReports(), ElementsAre(StartsWith("pelmora_newnetteb_limit")));

  PageCalls();
  Send(Tab::kEngineReadyMessage);
  Tick(Tab::kListTimer);
  EXPECT_THAT(PageCalls(), IsEmpty());
}

TEST_F(Panel, ReportsWhatTheUserDidWhenItIsHidden) {
  engine.Add(7, {Process(70, 0)});
  Open();
  // Drops what showing the panel reports, so that the result holds the reports of hiding alone.
  const auto hide = [&] {
    panel->Activate(true);
    TakeSentReports();
    panel->Activate(false);
    return TakeSentReports();
  };
  const auto report = [](const std::string& bandwidth, const std::string& flags) {
    return Lines{"pelmora_newnetteb_limit bandwidth=" + bandwidth + flags};
  };

  // The dialog counts as a limit action even though the list has no program 404.
  Call("SvgShowBNetLimitDlg(404, 0, 0, 0)");
  EXPECT_EQ(hide(), report("20", "&limitaction=1&action=0&version=2&isshutclick=0"));
  Call("CppSetBandwidth(100)");
  Call("SvgTerminateSoft(404)");
  static_cast<INotifySpeedLimitChange*>(panel)->OnUploadLimitChanged(300, 7);
  EXPECT_EQ(hide(), report("100", "&limitaction=0&action=1&version=2&isshutclick=1"));
  // Nothing was done since the last report, so limitaction and action are back at 0, while
  // isshutclick and the bandwidth keep their values.
  EXPECT_EQ(hide(), report("100", "&limitaction=0&action=0&version=2&isshutclick=1"));
}

TEST_F(Panel, LeavesTheSourceToTheComponentThatAskedForIt) {
  // The stored 4 silences the first activation and is replaced by 1, so the second one reports as
  // usual.
  WriteStageFile(L"ytrashud.dat", "[common]\r\npelmora_newnet_tab_source=4\r\n");
  Create();
  panel->Activate(true);
  EXPECT_THAT(TakeSentReports(), IsEmpty());
  EXPECT_THAT(ReadStageFile(L"ytrashud.dat"), testing::HasSubstr("pelmora_newnet_tab_source=1"));
  panel->Activate(true);
  EXPECT_THAT(TakeSentReports(), ElementsAre(kSourceReport));
}

TEST_F(Panel, DragsTheHostOnlyWhileThePageAllowsIt) {
  Open();
  // The move from (10, 20) to (15, -3) is an offset of (5, -23). The negative coordinate checks
  // that the halves of the parameter are read as signed: as unsigned, -3 would be 65533.
  const auto drag = [&] {
    Send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(15, -3));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(15, -3));
    return host.TakeCommands();
  };
  EXPECT_THAT(drag(), IsEmpty());

  Evaluate("DragWindow(true)");
  // The page allows dragging by now, but no button is down, so this move must not reach the host.
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_THAT(drag(), ElementsAre(sim::HostCommand{
                          .function = L"Move", .target = L"tab", .x = 5, .y = -23}));
  RECT moved{};
  GetWindowRect(host.window(), &moved);
  EXPECT_EQ(moved.left, host.kDefaultPosition.x + 5);
  EXPECT_EQ(moved.top, host.kDefaultPosition.y - 23);
  // The permission ended with the first drag; the page has to give it again for another.
  EXPECT_THAT(drag(), IsEmpty());
}

TEST_F(Panel, PassesTheWheelToTheList) {
  Open();
  // The wheel's distance is in the high word: -120 reaches the page as 0 and 120 as 1.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -120));
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
  EXPECT_THAT(PageCalls(), ElementsAre("sqsu_OnMouseWheel(0)", "sqsu_OnMouseWheel(1)"));
}

// Runs the test's action in the middle of a command. The reply is written after that, so the
// caller has to keep it valid even when the action has released the panel.
struct CallingHost final : IMainTabHost {
  int Invoke(IBundle*, IBundle* reply, int) override {
    on_command();
    return reply->SetString(L"CurrentTab", L"nettab");
  }

  std::function<void()> on_command;
};

TEST_F(Panel, OutlivesTheCommandInWhichTheHostReleasesIt) {
  // The builder's recipe is destroyed with the panel, which shows when that happens.
  auto token = std::make_shared<int>();
  CallingHost calling_host;
  calling_host.on_command = [&] {
    Close();
    // One reference is the test's and one the builder's: the panel was released but must not be
    // destroyed while its own call is still on the stack. Once the cause has returned, the count
    // has to be 1.
    EXPECT_EQ(token.use_count(), 2);
  };
  YBundle show;
  show.SetString(L"#func#", L"show");
  show.SetInt(L"show", 1);
  const std::function<void()> causes[] = {[&] { panel->OnHostVisible(true); },
                                          [&] { panel->Navigate(&show, nullptr, nullptr); },
                                          [&] {
                                            // The timer lets the click arrive from the message
                                            // loop instead of from inside Evaluate.
                                            Evaluate("setTimeout(@() NPWnd().CppClickClose(), 1)");
                                            EXPECT_TRUE(WaitUntil([&] { return !panel; }));
                                          },
                                          [&] {
                                            Evaluate("DragWindow(true)");
                                            Send(WM_LBUTTONDOWN);
                                            Send(WM_MOUSEMOVE);
                                          }};

  LoadLmGui();
  for (const auto& cause : causes) {
    panel = Tab::New([token](auto*, const YEvent&) { return RunningEngine{}; });
    panel->Create(&calling_host, host.window(), &kBounds);
    AwaitPages();
    cause();
    EXPECT_EQ(token.use_count(), 1);
  }
}

// A window procedure can't capture anything, so the action and the procedure it replaces are
// globals.
std::function<void()> on_focus_lost;
WNDPROC host_procedure;

LRESULT CALLBACK WatchTheFocus(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The action is cleared before it runs: closing the panel can move the focus again, and a second
  // loss must not run it twice.
  if (message == WM_KILLFOCUS && on_focus_lost) std::exchange(on_focus_lost, {})();
  return CallWindowProcW(host_procedure, window, message, wparam, lparam);
}

TEST_F(Panel, OutlivesTheChangeOfFocusAtWhichTheHostReleasesIt) {
  host_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(host.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchTheFocus)));
  const std::function<void()> causes[] = {
      [&] { panel->Activate(true); },
      [&] { Evaluate("setTimeout(@() NPWnd().SvgShowBNetLimitDlg(7, 0, 0, 0), 1)"); }};

  auto token = std::make_shared<int>();
  engine.Add(7, {Process(70, 0)});
  LoadLmGui();
  host.Show();
  for (const auto& cause : causes) {
    panel = Tab::New([this, token](auto* callback, const YEvent&) {
      return RunningEngine{&engine, callback};
    });
    panel->Create(&host, host.window(), &kBounds);
    ReleaseEngine();
    AwaitPages();
    // The host needs the focus first, as WM_KILLFOCUS comes only when the panel takes it away.
    SetFocus(host.window());
    on_focus_lost = [&] {
      Close();
      EXPECT_EQ(token.use_count(), 2);
    };
    cause();
    // The next round overwrites the pointer, so the test stops here if the panel was not released.
    ASSERT_TRUE(WaitUntil([&] { return !panel; }));
    EXPECT_EQ(token.use_count(), 1);
  }
}

}  // namespace
}  // namespace test
