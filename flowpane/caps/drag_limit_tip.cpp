#include "flowpane/caps/drag_limit_tip.h"

#include "pagehost/script_binding.h"
#include "pagehost/script_calls.h"

RECT YNetDragLimitTip::RectAbove(POINT anchor) {
  constexpr SIZE kSize{328, 104};
  constexpr LONG kOverlap = 4;
  const LONG left = anchor.x - kSize.cx / 2;
  const LONG bottom = anchor.y + kOverlap;
  return {left, bottom - kSize.cy, left + kSize.cx, bottom};
}

bool YNetDragLimitTip::Create(HWND parent, const RECT& rect, INotifySpeedLimitChange* sink) {
  if (created_) return true;
  sink_ = sink;
  if (YLmWin::Create(parent, WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW, rect, 0, 1) != 0) {
    return false;
  }
  LoadPage(L"res:///nettab_limit_speed_tip.svg");
  SetText(L"speedlimittip");
  created_ = true;
  return true;
}

void YNetDragLimitTip::SetProgram(int program_id, int maximum, int upload, int download) {
  program_id_ = program_id;
  reported_id_ = program_id;
  maximum_ = maximum;
  upload_ = upload;
  download_ = download;
  PushValues();
}

void YNetDragLimitTip::Update(bool show) {
  PushValues();
  SqCallRootFunction(vm(), L"Cpp2SvgUpdateScrollPos");
  Show(show);
}

void YNetDragLimitTip::OnScriptInit(HSQUIRRELVM vm) {
  YLmWin::OnScriptInit(vm);
  const SqObject script_class = SqClassTypeDragLimitTip(vm, L"YNetDragLimitTip");
  SqRegisterConstructor(script_class, vm, SqConstructHostInstance);
  SqBindDragLimitTipMethod(script_class, L"Svg2CppSetNewUploadLimitSpeed",
                           &YNetDragLimitTip::Svg2CppSetNewUploadLimitSpeed);
  SqBindDragLimitTipMethod(script_class, L"Svg2CppSetNewDownloadLimitSpeed",
                           &YNetDragLimitTip::Svg2CppSetNewDownloadLimitSpeed);
}

bool YNetDragLimitTip::ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      LRESULT* result, int reserved) {
  if (reserved == 0 && message == WM_KILLFOCUS) {
    OnFocusLost();
  } else if (reserved == 0 && message == WM_CLOSE) {
    // The window is made only once, so Alt+F4 must not destroy it. Hidden, it loses the focus.
    Show(false);
  } else {
    return YLmWin::ProcessMessage(window, message, wparam, lparam, result, reserved);
  }
  *result = 0;
  return true;
}

void YNetDragLimitTip::OnFocusLost() {
  Update(false);
  if (!sink_) return;
  sink_->OnLimitTipClosed();
  sink_->OnLimitTipOpacity();
}

void YNetDragLimitTip::Svg2CppSetNewUploadLimitSpeed(HSQUIRRELVM vm) {
  upload_ = SqArguments{vm}.Int(0);
  if (sink_) sink_->OnUploadLimitChanged(upload_, reported_id_);
}

void YNetDragLimitTip::Svg2CppSetNewDownloadLimitSpeed(HSQUIRRELVM vm) {
  download_ = SqArguments{vm}.Int(0);
  if (sink_) sink_->OnDownloadLimitChanged(download_, reported_id_);
}

void YNetDragLimitTip::PushValues() {
  SqCallRootFunctionIntInt(vm(), L"Cpp2SvgSetMaxSpeed", maximum_, maximum_);
  SqCallRootFunctionIntInt(vm(), L"Cpp2SvgSetLimitSpeed", upload_, download_);
}
