// The script class NPWnd and the two globals through which the page reaches the panel.

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <atomic>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/scope_exit.h"
#include "flowpane/mode_names.h"
#include "flowpane/resources/soft_icon.h"
#include "flowpane/speed_units.h"
#include "flowpane/suite_workers.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "flowpane/usage_reports.h"
#include "pagehost/script_binding.h"
#include "suite/trash_util.h"

namespace {

void AppendProcessTable(HSQUIRRELVM vm, const YProcEntry& process) {
  if (!SqPushTable(vm)) return;
  const int pid = static_cast<int>(process.pid);
  SqSetSlot(vm, L"softid", pid);
  SqSetSlot(vm, L"softname", process.name);
  SqSetSlot(vm, L"reves", ToKilobytes(process.counters[kDownloadCounter]));
  SqSetSlot(vm, L"sends", ToKilobytes(process.counters[kUploadCounter]));
  SqSetSlot(vm, L"isKillable", int{process.killable});
  SqSetSlot(vm, L"proID", pid);
  SqAppendToArray(vm);
}

}  // namespace

void YNetOptimizeTab::OnScriptInit(HSQUIRRELVM vm) {
  using Tab = YNetOptimizeTab;
  YLmWin::OnScriptInit(vm);
  SqRegisterGlobal<Tab, &Tab::DragWindow>(vm, L"DragWindow");
  LmApi().LmRegisterResHandle(page(), ResourceHandler);
  SqRegisterGlobal<Tab, &Tab::CppIsFeedbackExists>(vm, L"CppIsFeedbackExists");
  BindMethods(vm);
}

void YNetOptimizeTab::BindMethods(HSQUIRRELVM vm) {
  using Tab = YNetOptimizeTab;
  const SqObject npwnd = RegisterNPWndClass(vm, L"NPWnd");
  SqRegisterConstructor(npwnd, vm, SqConstructHostInstance);
  SqBindVoidMethod(npwnd, L"CppClickClose", &Tab::CppClickClose);
  SqBindVoidMethod(npwnd, L"CppClickCheckSpeed", &Tab::CppClickCheckSpeed);
  SqBindRawMethod(npwnd, L"SvgGetSrcPathBySoftID", &Tab::SvgGetSrcPathBySoftID);
  SqBindRawMethod(npwnd, L"SvgGetGetSubItemInfo", &Tab::SvgGetGetSubItemInfo);
  SqBindRawMethod(npwnd, L"SvgShowBNetLimitDlg", &Tab::SvgShowBNetLimitDlg);
  SqBindRawMethod(npwnd, L"SvgResetSpeedLimit", &Tab::SvgResetSpeedLimit);
  SqBindRawMethod(npwnd, L"SvgTerminateSoft", &Tab::SvgTerminateSoft);
  SqBindRawMethod(npwnd, L"cppsu_UnfoldState", &Tab::CppsuUnfoldState);
  SqBindRawMethod(npwnd, L"SvgMouseActionOfList", &Tab::SvgMouseActionOfList);
  SqBindRawMethod(npwnd, L"SvgTerminateSoftSubItem", &Tab::SvgTerminateSoftSubItem);
  SqBindVoidMethod(npwnd, L"CppOpenPelmoraBBS", &Tab::CppOpenPelmoraBBS);
  SqBindVoidMethod(npwnd, L"CppNetRefresh", &Tab::RetryNetwork);
  SqBindIntMethod(npwnd, L"CppGetDownloadSpeed", &Tab::CppGetDownloadSpeed);
  SqBindIntMethod(npwnd, L"CppGetBandwidth", &Tab::Bandwidth);
  SqBindCppSetNetMode(npwnd, &Tab::CppSetNetMode);
  SqBindCppIsSoftCanClose(npwnd, &Tab::CppIsSoftCanClose);
  SqBindCppSetBandwidth(npwnd, &Tab::CppSetBandwidth);
  SqBindCppGetSoftLimitSpeed(npwnd, &Tab::CppGetSoftLimitSpeed);
  SqBindCppGetSoftName(npwnd, &Tab::CppGetSoftName);
  SqBindVoidMethod(npwnd, L"CppOnFeedback", &Tab::CppOnFeedback);
  SqBindVoidMethod(npwnd, L"CppCppOnToolBox", &Tab::CppCppOnToolBox);
}

// (enable)
void YNetOptimizeTab::DragWindow(HSQUIRRELVM vm) { EnableDrag(SqArguments{vm}.Bool(0)); }

SQInteger YNetOptimizeTab::CppIsFeedbackExists(HSQUIRRELVM vm) {
  // Without an install folder the name alone would be looked for in the current one.
  const std::wstring folder = GetProductInstallPath();
  const std::wstring program = folder + L"feedbackwin.exe";
  return SqPush(vm, IsFullPath(folder) && PathFileExistsW(program.c_str()) != FALSE);
}

void YNetOptimizeTab::CppClickClose() {
  const auto alive = KeepAlive();
  host_channel_.Close();
  restore_ = true;
}

void YNetOptimizeTab::CppClickCheckSpeed() {
  usage_.test_clicked = true;
  StartSpeedTest();
}

// (program id)
SQInteger YNetOptimizeTab::SvgGetSrcPathBySoftID(HSQUIRRELVM vm) {
  return SqPush(vm, GetSoftIconUrl(SqArguments{vm}.Int(0)));
}

// (list type, program id)
SQInteger YNetOptimizeTab::SvgGetGetSubItemInfo(HSQUIRRELVM vm) {
  const int id = SqArguments{vm}.Int(1);
  std::vector<YProcEntry> processes;
  if (IsSpecialGroupId(id)) list_.CopyProcesses(id, processes);
  if (!SqPushArray(vm)) return kSqNoValue;
  for (const YProcEntry& process : processes) AppendProcessTable(vm, process);
  return kSqOneValue;
}

// (program id, width, x, y): the tip points at the middle of that width.
void YNetOptimizeTab::SvgShowBNetLimitDlg(HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  usage_.tip_opened = true;
  ShowLimitTip({arguments.Int(2) + arguments.Int(1) / 2, arguments.Int(3)}, arguments.Int(0));
}

// (program id)
void YNetOptimizeTab::SvgResetSpeedLimit(HSQUIRRELVM vm) { LiftCaps(SqArguments{vm}.Int(0)); }

// (program id)
void YNetOptimizeTab::SvgTerminateSoft(HSQUIRRELVM vm) { EndProgram(SqArguments{vm}.Int(0)); }

// (list type, program id, unfolded)
void YNetOptimizeTab::CppsuUnfoldState(HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  list_.SetUnfolded(arguments.Int(1), arguments.Bool(2));
}

// (inside): the rows hold still under the mouse.
void YNetOptimizeTab::SvgMouseActionOfList(HSQUIRRELVM vm) {
  if (SqArguments{vm}.Bool(0)) {
    HoldRows();
  } else if (!tip_.IsVisible()) {  // On its way to the tip the mouse leaves the list.
    StartListTimer();
  }
}

// (program id, process id)
void YNetOptimizeTab::SvgTerminateSoftSubItem(HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  EndProcessRow(arguments.Int(0), arguments.Int(1));
}

namespace {

// For every panel. Only a page counts: what else the forum's worker has to do, such as letting the
// domain helper go, is no reason to drop a click.
std::atomic<bool> forum_page_on_its_way{false};

}  // namespace

// Without the tray, the way there leads through the suite's domain helper, which promises no
// answer: the page goes on while a worker opens it. A click while a page is still on its way opens
// none.
void YNetOptimizeTab::CppOpenPelmoraBBS() {
  if (forum_page_on_its_way.exchange(true)) return;
  const bool posted = ForumOpener().Post([] {
    const ScopeExit arrived{[] { forum_page_on_its_way = false; }};
    // The shell wants an apartment on the thread that asks it to open something.
    const bool apartment =
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    const ScopeExit leave{[apartment] {
      if (apartment) CoUninitialize();
    }};
    YTrashUtil::Instance().OpenForumPage();
  });
  if (!posted) forum_page_on_its_way = false;
}

int YNetOptimizeTab::CppGetDownloadSpeed() {
  YCounters totals{};
  if (engine_) engine_->GetTotals(totals);
  return static_cast<int>(totals[kDownloadCounter]);
}

void YNetOptimizeTab::CppSetNetMode(const wchar_t* word) {
  const int old_mode = Mode();
  SetMode(ModeFromName(word), RunSettings::Source::kUser);
  YSendModeReport(reports_, ReportModeCode(old_mode), ReportModeCode(Mode()));
  if (engine_) RefreshAndRestartTimer(RefreshType::kModeChanged);
}

bool YNetOptimizeTab::CppIsSoftCanClose(int id) {
  const YSoftInfo* program = list_.Find(id);
  return program && YNetSoftListModel::AllKillable(*program);
}

void YNetOptimizeTab::CppSetBandwidth(int mbit) { usage_.bandwidth_mbit = mbit; }

int YNetOptimizeTab::CppGetSoftLimitSpeed(int id) {
  const YSoftInfo* program = list_.Find(id);
  return program ? ToKilobytes(program->download_cap) : 0;
}

std::wstring YNetOptimizeTab::CppGetSoftName(int id) {
  YSoftInfo program;
  return list_.CopyProgram(id, program) ? program.name : L"";
}

void YNetOptimizeTab::CppOnFeedback() {
  const auto alive = KeepAlive();
  host_channel_.OpenFeedback();
  restore_ = false;
}

void YNetOptimizeTab::CppCppOnToolBox() {
  const auto alive = KeepAlive();
  // A host whose folder is unknown has no main program to start, rather than one found by name.
  const std::wstring program = GetModuleFolder(nullptr) + L"zelmain.exe";
  if (IsFullPath(program)) {
    ShellExecuteW(nullptr, L"open", program.c_str(), L"/tool:from:3", nullptr, SW_SHOWNORMAL);
  }
  restore_ = false;
}
