#include "pagehost/script_globals.h"

#include <string>

#include "pagehost/lm_win.h"
#include "pagehost/script_binding.h"
#include "pagehost/script_stack.h"

namespace {

void Move(YLmWin& window, HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  window.Move({arguments.Int(0), arguments.Int(1), arguments.Int(2), arguments.Int(3)},
              /*repaint=*/false);
}

SQInteger GetRect(YLmWin& window, HSQUIRRELVM vm) {
  RECT rect{};
  window.GetWindowRect(&rect);
  if (!SqPushTable(vm)) return kSqNoValue;
  SqSetSlot<int>(vm, L"left", rect.left);
  SqSetSlot<int>(vm, L"top", rect.top);
  SqSetSlot<int>(vm, L"right", rect.right);
  SqSetSlot<int>(vm, L"bottom", rect.bottom);
  return kSqOneValue;
}

void Show(YLmWin& window, HSQUIRRELVM vm) { window.Show(SqArguments{vm}.Bool(0)); }

SQInteger SetText(YLmWin& window, HSQUIRRELVM vm) {
  return SqPush(vm, int{window.SetText(SqArguments{vm}.String(0))});
}

void Enable(YLmWin& window, HSQUIRRELVM vm) {
  window.Enable(SqArguments{vm}.Bool(0, /*fallback=*/true));
}

void ChooseCursor(YLmWin& window, HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  window.SetCursor(arguments.String(0), arguments.String(1));
}

SQInteger Send(YLmWin& window, HSQUIRRELVM vm) {
  if (!window.window()) return SqPush(vm, -1);
  const SqArguments arguments{vm};
  const LRESULT result =
      SendMessageW(window.window(), arguments.Int(0), arguments.Int(1), arguments.Int(2));
  return SqPush(vm, static_cast<int>(result));
}

SQInteger Post(YLmWin& window, HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  return SqPush(vm, int{window.PostMessage(arguments.Int(0), arguments.Int(1), arguments.Int(2))});
}

void ShowTip(YLmWin& window, HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  window.ShowTip(arguments.Bool(0), arguments.String(1), arguments.Int(2), arguments.Int(3));
}

// The script gets nothing back, so it need not wait for the report library.
void Report(YLmWin& window, HSQUIRRELVM vm) {
  const SqArguments arguments{vm};
  window.report_sender().Post(
      [table = std::wstring{arguments.String(0)}, data = std::wstring{arguments.String(1)}] {
        YLmWin::Report(table.c_str(), data.c_str());
      });
}

// An operation without arguments, whose answer the script gets as a `Result`.
template <typename Result, auto kOperation>
SQInteger Plain(YLmWin& window, HSQUIRRELVM vm) {
  return internal::CallForScript<Result>(vm, kOperation, window);
}

}  // namespace

void RegisterWindowGlobals(HSQUIRRELVM vm) {
  SqRegisterGlobal<YLmWin, Move>(vm, L"MoveWindow");
  SqRegisterGlobal<YLmWin, GetRect>(vm, L"GetWindowRect");
  SqRegisterGlobal<YLmWin, Plain<int, &YLmWin::IsVisible>>(vm, L"IsWindowVisible");
  SqRegisterGlobal<YLmWin, Show>(vm, L"ShowWindow");
  SqRegisterGlobal<YLmWin, SetText>(vm, L"SetWindowText");
  SqRegisterGlobal<YLmWin, Plain<std::wstring, &YLmWin::GetText>>(vm, L"GetWindowText");
  SqRegisterGlobal<YLmWin, Plain<bool, &YLmWin::IsZoomed>>(vm, L"IsZoomed");
  SqRegisterGlobal<YLmWin, Plain<bool, &YLmWin::IsIconic>>(vm, L"IsIconic");
  SqRegisterGlobal<YLmWin, Plain<void, &YLmWin::BringToTop>>(vm, L"BringWindowToTop");
  SqRegisterGlobal<YLmWin, Plain<void, &YLmWin::Invalidate>>(vm, L"Invalidate");
  SqRegisterGlobal<YLmWin, Plain<bool, &YLmWin::IsEnabled>>(vm, L"IsWindowEnabled");
  SqRegisterGlobal<YLmWin, Enable>(vm, L"EnableWindow");
  SqRegisterGlobal<YLmWin, Plain<void, &YLmWin::SetActive>>(vm, L"SetActiveWindow");
  SqRegisterGlobal<YLmWin, Plain<void, &YLmWin::SetFocus>>(vm, L"SetFocus");
  SqRegisterGlobal<YLmWin, ChooseCursor>(vm, L"SetCursor");
  SqRegisterGlobal<YLmWin, Send>(vm, L"SendMessage");
  SqRegisterGlobal<YLmWin, Post>(vm, L"PostMessage");
  SqRegisterGlobal<YLmWin, ShowTip>(vm, L"CppShowTip");
}

void RegisterReportGlobal(HSQUIRRELVM vm) {
  SqRegisterGlobal<YLmWin, Report>(vm, L"CppReportTallyx");
}
