/*
 * Puts a real panel between a simulated host window and the fake engine, and lets a test decide
 * when each stage of its start happens. Create leaves the builder waiting, AwaitPages waits for
 * both pages, and ReleaseEngine lets the engine arrive; Open does all of these and clears the
 * records.
 */
#include "tests/flowpane/support/panel_fixture.h"

#include <utility>

#include "pagehost/script_stack.h"

namespace test {

// Members are destroyed after this body, so the panel goes before the engine and host it uses.
PanelFixture::~PanelFixture() { Close(); }

void PanelFixture::Create(IMainTabHost* other_host) {
  Close();
  LoadLmGui();
  host.Show();
  engine_released_.Create(true);
  panel = Tab::New([this](INetworkEngine::ICallback* callback, const YEvent& cancel) {
    RunningEngine running{&engine, callback};
    // Cancelling also ends the wait, so a panel can be closed though its engine was never
    // released.
    WaitForEitherEvent(engine_released_, cancel, INFINITE);
    return running;
  });
  ASSERT_EQ(panel->Create(other_host, host.window(), &kBounds), 1);
}

void PanelFixture::AwaitPages() {
  ASSERT_TRUE(WaitUntil([&] { return panel->page_ready() && panel->tip().page_ready(); }));
}

void PanelFixture::ReleaseEngine() {
  engine_released_.Set();
  if (!panel) return;
  MSG message;
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  // The filter takes just the engine's message and leaves other posted ones queued for the test.
  while (!PeekMessageW(&message, panel->window(), Tab::kEngineReadyMessage,
                       Tab::kEngineReadyMessage, PM_REMOVE)) {
    ASSERT_LT(GetTickCount64(), deadline);
    Sleep(1);
  }
  DispatchMessageW(&message);
}

void PanelFixture::Open() {
  Create();
  AwaitPages();
  ReleaseEngine();
  panel->Activate(true);
  // Called for its side effect: the list timer is set so long that only Tick drives it.
  IsRunning(Tab::kListTimer);
  Forget();
}

void PanelFixture::Forget() {
  PageCalls();
  PageCalls(panel->tip());
  engine.TakeCalls();
  host.TakeCommands();
  TakeSentReports();
}

Lines PanelFixture::TakeSentReports() {
  // The empty job is a barrier: once it has run, the reports queued before it are written.
  EXPECT_TRUE(panel->report_sender().Run([] {}, kPatienceMs));
  return TakeReports();
}

void PanelFixture::Close() {
  if (!panel) return;
  panel->Destroy();
  std::exchange(panel, nullptr)->Release();
}

std::string PanelFixture::Evaluate(const YLmWin& page, const std::string& expression) {
  const HSQUIRRELVM vm = page.vm();
  if (!vm) return "no page";
  const LmApiTable& api = LmApi();
  const SqStackScope scope{vm};
  api.sq_pushroottable(vm);
  SqPush(vm, L"Evaluate");
  api.sq_get(vm, -2);
  // The root table is pushed again as the callee's "this", hence two arguments for one expression.
  api.sq_pushroottable(vm);
  SqPush(vm, Utf8ToWide(expression));
  const wchar_t* text = nullptr;
  if (api.sq_call(vm, 2, true, true) < 0 || api.sq_getstring(vm, -1, &text) < 0) {
    ADD_FAILURE() << "script error in " << expression;
  }
  return WideToUtf8(ViewOf(text));
}

Lines PanelFixture::PageCalls(const YLmWin& page) {
  return SplitLines(Evaluate(page, "TakeCalls()"));
}

LRESULT PanelFixture::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageW(panel->window(), message, wparam, lparam);
}

bool PanelFixture::IsRunning(Tab::Timer timer) {
  // KillTimer fails for a timer that is not running, and then none is set.
  return panel->KillTimer(timer) && panel->SetTimer(timer, USER_TIMER_MAXIMUM);
}

}  // namespace test
