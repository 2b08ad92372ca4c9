// The border between the header and overlay and the module. Speeds cross it in bytes per second;
// the page itself counts in KB/s, and bandwidths in Mbit.

local ToKb = @(bytes) bytes / 1024.0;
local Header = @() $("main_header").widget();
local Overlay = @() $("netOffDlg").widget();

function Sq2CppClickCheckSpeed() { NPWnd().CppClickCheckSpeed(); }
function Sq2CppCloseWindow() { NPWnd().CppClickClose(); }
function Sq2CppOpenPelmoraBBS() { NPWnd().CppOpenPelmoraBBS(); }
function Sq2CppNetRefresh() { NPWnd().CppNetRefresh(); }
function Sq2CppOnFeedback() { NPWnd().CppOnFeedback(); }
function Sq2CppOnToolBox() { NPWnd().CppCppOnToolBox(); }
function Sq2CppGetDownloadSpeed() { return NPWnd().CppGetDownloadSpeed(); }
function Sq2CppGetBandwidth() { return NsmBandWidth(ToKb(NPWnd().CppGetBandwidth())); }
function Sq2CppSetBandwidth(mbit) { NPWnd().CppSetBandwidth(mbit); }
function Sq2CppSetNetMode(mode) { NPWnd().CppSetNetMode(mode); }

function Cpp2SqSetNetMode(mode) {
  Header().SetNetMode(mode);
}

function Cpp2SqSetBandwidth(bandwidth) {
  Header().SetBandwidth(NsmBandWidth(ToKb(bandwidth)));
  Header().ScaleToBandwidth();
}

function Cpp2SqSetDownloadSpeed(speed) {
  Header().ShowLiveSpeed(ToKb(speed));
}

function Cpp2SqNetworkEnvChanged() {
  Header().ShowNotice("网络环境改变，重新测速看看");
}

function Cpp2SqStartTestSpeed() {
  Header().StartTest();
}

function Cpp2SqSetSpeedNum(speed) {
  Header().ShowTestSpeed(ToKb(speed));
}

function Cpp2SqEndTestSpeed() {
  Header().EndTest();
}

function Cpp2SqErrorEndTestSpeed() {
  Header().FailTest();
}

function Cpp2SqSetNetOff() {
  Overlay().Show(true);
}

function Cpp2SqSetNetRefreshResult(success) {
  if (success) {
    Overlay().Show(false);
  } else {
    Overlay().FailRefresh();
  }
}

function sqsu_RemoveNettabListLoading() {
  $("main_body").widget().RemoveLoading();
}
