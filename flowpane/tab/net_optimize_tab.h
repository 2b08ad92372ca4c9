#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/event.h"
#include "common/serial_worker.h"
#include "common/suite_use.h"
#include "common/thread.h"
#include "flowpane/caps/drag_limit_tip.h"
#include "flowpane/caps/released_labels.h"
#include "flowpane/caps/run_settings.h"
#include "flowpane/caps/user_record.h"
#include "flowpane/host/drag_main_float_win.h"
#include "flowpane/host/host_channel.h"
#include "flowpane/host/navigation_queue.h"
#include "flowpane/list/name_fitter.h"
#include "flowpane/list/soft_list_model.h"
#include "flowpane/resources/image_cache.h"
#include "flowpane/running_engine.h"
#include "flowpane/suggestions/ignore_list.h"
#include "flowpane/suite_workers.h"
#include "netengine/engine_launcher.h"
#include "netengine/network_engine.h"
#include "pagehost/lm_win.h"
#include "sdk/main_tab.h"

struct Crop;

// The network panel: shows the engine's programs in a scripted page and turns the page's actions
// into commands to the engine and the host. Each group of members below names the file it is in.
//
// It lives on the host's window thread. The two other threads that enter it, the engine's builder
// and the speed test, hand their news over as window messages. The calls that it makes of the
// suite's libraries and processes run on its workers.
class YNetOptimizeTab final : public YLmWin,
                              public IMainTab,
                              public YDragMainFloatWin<YNetOptimizeTab>,
                              public INetworkEngine::ICallback,
                              public INetworkEngine::ISpeedTest::ICallback,
                              public INotifySpeedLimitChange {
 public:
  enum Message : UINT {
    kTestStartedMessage = 1025,
    kTestProgressMessage = 1026,  // wParam: percent, lParam: bytes per second
    kTestFinishedMessage = 1027,
    kTestFailedMessage = 1028,
    kEngineReadyMessage = 1029,
  };

  // The float window has given the user record late. Registered, as the page engine, whose window
  // the panel's is, has messages of its own.
  static UINT UserRecordMessage();

  enum Timer : UINT_PTR {
    kTestTimer = 1000,
    kReleasedLabelTimer = 1001,
    kHeldRowsTimer = 1002,
    kListTimer = 10000,
  };

  // Runs on the builder thread. See StartNetSoft.
  using EngineStarter =
      std::function<RunningEngine(INetworkEngine::ICallback* callback, const YEvent& cancel)>;

  // A panel that owns itself until Release.
  static YNetOptimizeTab* New(EngineStarter start_engine = StartNetSoft);
  ~YNetOptimizeTab() override;

  int Reserved0() override { return 0; }
  int Create(IMainTabHost* host, HWND parent, const RECT* bounds) override;
  int Destroy() override;
  const wchar_t* GetName() override { return kNetworkTabName; }
  void Activate(bool active) override;
  int GetRestoreFlag() override { return restore_; }
  void OnHostVisible(bool visible) override;
  int Navigate(IBundle* request, IBundle* reply, INavigateCallback* callback) override;
  void Release() override;

  // The page engine's resource callback. Tries the addresses of every page window, then the images
  // that the panel makes, then the suite's resource library.
  static int ResourceHandler(void*, void*, void* host, void*, const wchar_t* url,
                             ILmResourceSink* sink);

  YHostChannel& host_channel() { return host_channel_; }
  // Sends the usage reports, the page's among them, in the order in which they are made.
  SerialWorker& report_sender() override { return reports_; }
  const YNetDragLimitTip& tip() const { return tip_; }

 private:
  using ISpeedTest = INetworkEngine::ISpeedTest;

  enum class RefreshType { kShown = 1, kModeChanged = 3, kTick = 4 };

  // What the usage reports tell.
  struct Usage {
    int navigation_source = 0;
    int bandwidth_mbit = 20;
    bool test_clicked = false;
    bool tip_opened = false;
    bool cap_changed = false;
    bool program_ended = false;
  };

  explicit YNetOptimizeTab(EngineStarter start_engine);

  // The host may release the panel from inside a call that the panel makes. Whoever calls the host,
  // moves the focus or lets messages be dispatched holds this meanwhile.
  [[nodiscard]] std::shared_ptr<YNetOptimizeTab> KeepAlive() const { return self_; }

  // net_optimize_tab.cpp
  void Open(HWND parent, const RECT& bounds);
  void Close();
  void Show();
  void Hide();
  void OnPageReady() override;
  bool ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result,
                      int reserved) override;
  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnTimer(UINT_PTR timer);

  // engine_link.cpp
  void InstallEngine(RunningEngine engine);
  void InstallEmptyEngine();
  void StartBuilder();
  void OnEngineReady();
  void TakeBuiltEngine();
  void LiftCapsOnceListed(int id);
  void RetryUnlistedLifts(bool refresh_complete);
  // The one mode that the header shows and the engine runs: the last that the user or the host
  // chose in this run, else the user record's.
  int Mode() const { return settings_.mode_or(user_record_.mode()); }
  // A record's mode 0 is run and shown as the internet mode.
  int EngineMode() const;
  void SetMode(int mode, RunSettings::Source source);
  void ReleaseEngines(const Deadline& deadline);
  void OnModeChanged(int, int) override {}
  void OnModeSuggestion(int event, const YSoftInfo& program) override;

  // program_list.cpp
  void RefreshAndRestartTimer(RefreshType type);
  void StartListTimer();
  // Stops the list's refresh, so that the rows hold still, but not what else its tick does.
  void HoldRows();
  void TickHeldRows();
  void RefreshList(RefreshType type);
  void EmptyList(RefreshType type);
  void PushRows();
  void InsertRow(const YSoftInfo& program);
  void LayOutRows();
  void EndProgram(int id);
  void EndProcessRow(int id, int pid);

  // speed_caps.cpp
  void ShowLimitTip(POINT point, int id);
  void OnUploadLimitChanged(int value, int id) override;
  void OnDownloadLimitChanged(int value, int id) override;
  void ChangeUserLimit(CapDirection direction, int value, int id);
  // False when the engine did not take the change: there is none, or it does not know the program.
  bool ChangeLimit(CapDirection direction, int value, int id);
  void OnLimitTipClosed() override;
  void OnLimitTipOpacity() override;
  void ApplySavedCaps(int id);
  void LiftCaps(int id);
  void TickReleasedLabels();

  // speed_display.cpp
  ISpeedTest* SpeedTest() const;
  ISpeedTest* IdleSpeedTest() const;
  uint32_t Bandwidth() const;
  void ShowLineState();
  void ShowLateLineState();
  void StartSpeedTest();
  void OnStarted() override;
  void OnProgress(int percent, uint32_t bytes_per_second) override;
  void OnFinished() override;
  void OnFailed() override;
  void OnSpeedTestStarted();
  void OnSpeedTestEnded();
  void OnDownloadSpeed(double kilobytes_per_second);
  void RetryNetwork();

  // navigation.cpp
  int HandleNavigate(IBundle& request);
  void HandleShowNavigation(IBundle& request);

  // page_resources.cpp
  int LoadPageResource(std::wstring_view url, ILmResourceSink* sink);
  void ServeExeIcon(const std::wstring& path, ILmResourceSink* sink);
  bool ServeCrop(const Crop& crop, ILmResourceSink* sink);

  // suite_calls.cpp
  struct LateRecord;
  bool LoadUserRecord();
  void OnLateUserRecord();
  void ForgetLateUserRecord();
  void SaveUserRecord();
  void FinishSuiteCalls(const Deadline& deadline);

  // script_methods.cpp: what the page calls, under the names that it uses.
  void OnScriptInit(HSQUIRRELVM vm) override;
  void BindMethods(HSQUIRRELVM vm);
  void DragWindow(HSQUIRRELVM vm);
  SQInteger CppIsFeedbackExists(HSQUIRRELVM vm);
  void CppClickClose();
  void CppClickCheckSpeed();
  SQInteger SvgGetSrcPathBySoftID(HSQUIRRELVM vm);
  SQInteger SvgGetGetSubItemInfo(HSQUIRRELVM vm);
  void SvgShowBNetLimitDlg(HSQUIRRELVM vm);
  void SvgResetSpeedLimit(HSQUIRRELVM vm);
  void SvgTerminateSoft(HSQUIRRELVM vm);
  void CppsuUnfoldState(HSQUIRRELVM vm);
  void SvgMouseActionOfList(HSQUIRRELVM vm);
  void SvgTerminateSoftSubItem(HSQUIRRELVM vm);
  void CppOpenPelmoraBBS();
  int CppGetDownloadSpeed();
  void CppSetNetMode(const wchar_t* word);
  bool CppIsSoftCanClose(int id);
  void CppSetBandwidth(int mbit);
  int CppGetSoftLimitSpeed(int id);
  std::wstring CppGetSoftName(int id);
  void CppOnFeedback();
  void CppCppOnToolBox();

  // First, so that what the module holds of the suite goes with the last panel only after all else.
  const SuiteUse suite_use_;
  std::shared_ptr<YNetOptimizeTab> self_;
  YHostChannel host_channel_;
  YAsynNavigateParamsMgr<YNetOptimizeTab> navigations_{*this};
  bool created_ = false;
  bool closed_ = true;  // Until Create; so a Release after Destroy waits for nothing again.
  bool active_ = false;
  bool restore_ = true;
  Usage usage_;

  RunningEngine engine_;  // The placeholder, until the real one is ready.
  const EngineStarter start_engine_;
  YEngineLauncher builder_;
  bool placeholder_ = false;         // Whether engine_ is the placeholder.
  bool engine_ready_early_ = false;  // Message 1029 came before the page was ready.

  int test_speed_ = 0;  // Bytes per second.
  bool test_failed_ = false;
  bool line_state_pending_ = false;  // Shown before the connectivity probe had answered.

  YImageCache images_;
  NameFitter name_fitter_;
  YNetSoftListModel list_;
  YNetDragLimitTip tip_;
  ReleasedLabels released_labels_;
  YIgnoreList ignore_list_;
  YUserRecord user_record_;  // As the float window gave it: what this run has changed is not in it.
  bool record_loaded_ = false;
  std::shared_ptr<LateRecord> late_record_;  // Set while the float window has yet to give it.
  RunSettings settings_;

  // The suite's components may take long to answer, or never answer at all. Each has its own
  // worker, so that one that is stuck costs only its own calls, shared by all panels.
  SerialWorker& reports_ = ReportSender();
  SerialWorker& float_window_ = FloatWindowCaller();
  SerialWorker& tray_ = TrayCaller();
};
