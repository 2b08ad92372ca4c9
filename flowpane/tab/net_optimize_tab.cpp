// The panel's life: creation, showing and hiding, window messages, destruction.

#include "flowpane/tab/net_optimize_tab.h"

#include <new>
#include <system_error>
#include <utility>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "flowpane/mode_names.h"
#include "flowpane/usage_reports.h"
#include "pagehost/script_calls.h"
#include "tgwin/setup.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/styles/style.h"

namespace {

// Answers ERROR_SUCCESS, or the system error code for what the function threw.
template <typename Function>
DWORD CatchAsErrorCode(Function function) noexcept {
  try {
    function();
    return ERROR_SUCCESS;
  } catch (const std::system_error& error) {
    return error.code() ? static_cast<DWORD>(error.code().value()) : ERROR_INTERNAL_ERROR;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  } catch (...) {
    return ERROR_INTERNAL_ERROR;
  }
}

}  // namespace

YNetOptimizeTab* YNetOptimizeTab::New(EngineStarter start_engine) {
  const std::shared_ptr<YNetOptimizeTab> panel{new YNetOptimizeTab(std::move(start_engine))};
  panel->self_ = panel;
  return panel.get();
}

YNetOptimizeTab::YNetOptimizeTab(EngineStarter start_engine)
    : start_engine_(std::move(start_engine)) {}

// For a host that leaves out Destroy: threads and windows must go before the members they use.
YNetOptimizeTab::~YNetOptimizeTab() { Close(); }

int YNetOptimizeTab::Create(IMainTabHost* host, HWND parent, const RECT* bounds) {
  if (created_) return 1;
  host_channel_.set_host(host);
  closed_ = false;
  const DWORD error = CatchAsErrorCode([&] { Open(parent, bounds ? *bounds : RECT{}); });
  created_ = error == ERROR_SUCCESS;
  if (!created_) {
    Close();
    SetLastError(error);
  }
  return created_;
}

int YNetOptimizeTab::Destroy() {
  if (std::exchange(created_, false)) CatchAll([this] { SaveUserRecord(); });
  Close();
  return 1;
}

void YNetOptimizeTab::Activate(bool active) {
  if (!active && !active_) return;
  const auto alive = KeepAlive();
  active_ = active;
  CatchAll([&] { active ? Show() : Hide(); });
}

void YNetOptimizeTab::OnHostVisible(bool visible) {
  const auto alive = KeepAlive();
  CatchAll([&] {
    const bool current = EqualsIgnoringCase(host_channel_.GetCurrentTab(), kNetworkTabName);
    if (current && visible != active_) Activate(visible);
  });
}

void YNetOptimizeTab::Release() { const auto last_owner = std::move(self_); }

void YNetOptimizeTab::Open(HWND parent, const RECT& bounds) {
  TgSetupResources();
  TgSkinTable::LoadSkins61015();
  TgStyle::LoadStyles61016();

  YLmWin::Create(parent, WS_CHILD | WS_CLIPCHILDREN, 0, bounds, 0, 0);
  LoadPage(L"res:///nettab_mainpanel.svg");
  SetText(kNetworkTabName);

  ignore_list_.Start();
  InstallEmptyEngine();
  StartBuilder();
  LoadUserRecord();
}

void YNetOptimizeTab::Close() {
  if (std::exchange(closed_, true)) return;
  ForgetLateUserRecord();
  const Deadline suite_calls;
  CatchAll([&] { ReleaseEngines(suite_calls); });
  ignore_list_.Stop();
  // The system gives a popup to the top-level window, so the tip would not go with the panel's.
  tip_.Destroy();
  YLmWin::Destroy();
  FinishSuiteCalls(suite_calls);
}

void YNetOptimizeTab::Show() {
  restore_ = true;
  YSendSourceReport(reports_, ReportSourceCode(usage_.navigation_source));
  if (!engine_) return;

  if (Mode() == kModeNone) engine_->SetMode(kModeInternet);
  SqCallSetNetMode(vm(), ModeName(Mode()));
  ShowLineState();
  engine_->SetBackground(false);
  YLmWin::Show(true);
  SetFocus();
  RefreshAndRestartTimer(RefreshType::kShown);
}

void YNetOptimizeTab::Hide() {
  if (engine_) engine_->SetBackground(true);
  KillTimer(kListTimer);
  KillTimer(kHeldRowsTimer);
  YLmWin::Show(false);
  YSendCapReport(reports_, usage_.bandwidth_mbit, usage_.tip_opened, usage_.cap_changed,
                 usage_.program_ended);
  usage_.cap_changed = false;
  usage_.tip_opened = false;
}

void YNetOptimizeTab::OnPageReady() {
  const auto alive = KeepAlive();
  SetText(kNetworkTabTitle);

  // Made ahead, so that its page has loaded by the time the user asks for it.
  tip_.Create(window(), {0, 0, 1, 1}, this);
  tip_.Update(true);
  tip_.Update(false);

  navigations_.Replay();
  if (engine_ready_early_) OnEngineReady();
}

bool YNetOptimizeTab::ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     LRESULT* result, int reserved) {
  if (reserved != 0) return false;
  const auto alive = KeepAlive();
  OnDragMessage(message, wparam, lparam, result);
  if (HandleMessage(message, wparam, lparam)) {
    *result = 0;
    return true;
  }

  // The page engine wants these too.
  if (message == WM_LBUTTONDOWN) SetFocus();
  if (message == WM_MOUSEWHEEL) {
    SqCallRootFunctionInt(vm(), L"sqsu_OnMouseWheel", GET_WHEEL_DELTA_WPARAM(wparam) > 0);
    *result = 1;
  }
  return YLmWin::ProcessMessage(window, message, wparam, lparam, result, reserved);
}

bool YNetOptimizeTab::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  constexpr double kHundredths = 100.0;
  if (message == UserRecordMessage()) {
    OnLateUserRecord();
    return true;
  }
  switch (message) {
    case WM_ERASEBKGND:
      return true;
    case WM_TIMER:
      OnTimer(wparam);
      return true;
    case kTestStartedMessage:
      OnSpeedTestStarted();
      return true;
    case kTestProgressMessage:
      test_speed_ = static_cast<int>(lparam);
      return true;
    case kTestFinishedMessage:
      OnSpeedTestEnded();
      return true;
    case kTestFailedMessage:
      test_failed_ = true;
      return true;
    case kEngineReadyMessage:
      OnEngineReady();
      return true;
    case kDownloadSpeedMessage:
      OnDownloadSpeed(static_cast<double>(lparam) / kHundredths);
      return true;
    default:
      return false;
  }
}

void YNetOptimizeTab::OnTimer(UINT_PTR timer) {
  switch (timer) {
    case kTestTimer:
      SqCallRootFunctionInt(vm(), L"Cpp2SqSetSpeedNum", test_speed_);
      break;
    case kReleasedLabelTimer:
      TickReleasedLabels();
      break;
    case kHeldRowsTimer:
      TickHeldRows();
      break;
    case kListTimer:
      RefreshList(RefreshType::kTick);
      ShowLateLineState();
      break;
  }
}
