// gallery.exe                    opens the gallery
// gallery.exe --screenshots DIR  saves it as it opens, and again after some use
// It is scaled as ressrc\chs\dpisetting.ini says.

#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "simulator/gallery/gallery_dialog.h"
#include "simulator/panel_driver/picture.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/setup.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace {

using sim::GalleryDialog;

// A message to the point of an item that lies so many percent across and down.
struct Step {
  UINT message;
  GalleryDialog::Item item;
  POINT percent{50, 50};
};

constexpr Step kUse[] = {
    {WM_LBUTTONUP, GalleryDialog::kSecondStar},
    {WM_LBUTTONUP, GalleryDialog::kSecondCheck},
    {WM_LBUTTONUP, GalleryDialog::kSecondRadio},
    {WM_LBUTTONUP, GalleryDialog::kSecondCustomRadio},
    {WM_LBUTTONUP, GalleryDialog::kSlider, {80, 50}},
    {WM_LBUTTONUP, GalleryDialog::kSliderView, {5, 50}},
    {WM_LBUTTONUP, GalleryDialog::kTabs, {50, 10}},
    {WM_LBUTTONUP, GalleryDialog::kList, {20, 60}},
    {WM_MOUSEWHEEL, GalleryDialog::kList},
    {WM_MOUSEWHEEL, GalleryDialog::kScrollDialog},
    {WM_LBUTTONUP, GalleryDialog::kButton},
    {WM_MOUSEMOVE, GalleryDialog::kShadowText},
};

// With what leads up to the message: a move, and for a release the press.
void Perform(GalleryDialog& dialog, const Step& step) {
  const RECT rect = dialog.FindItem(step.item)->GetRect();
  const LPARAM point = TgPackPoint({rect.left + MulDiv(TgWidth(rect), step.percent.x, 100),
                                    rect.top + MulDiv(TgHeight(rect), step.percent.y, 100)});
  const WPARAM wparam = step.message == WM_MOUSEWHEEL ? MAKEWPARAM(0, -WHEEL_DELTA) : 0;
  SendMessageW(dialog.window(), WM_MOUSEMOVE, 0, point);
  if (step.message == WM_LBUTTONUP) SendMessageW(dialog.window(), WM_LBUTTONDOWN, 0, point);
  SendMessageW(dialog.window(), step.message, wparam, point);
}

// The system puts what was drawn on the display when the thread next waits for messages. They are
// left in the queue: the real mouse, which is elsewhere, would undo the hovering.
void LetTheDisplayCatchUp() {
  constexpr DWORD kSettlingMs = 300;
  MsgWaitForMultipleObjects(0, nullptr, FALSE, kSettlingMs, 0);
}

// Only what is out of date is painted, so a redraw that a control fails to ask for shows.
bool SavePicture(HWND window, const std::wstring& path) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  LetTheDisplayCatchUp();
  return sim::SavePng(sim::CaptureScreen(TgWindowRect(window)), path);
}

bool TakeScreenshots(GalleryDialog& dialog, const std::wstring& folder) {
  dialog.animated = false;
  const UniqueWindow window{dialog.Create(nullptr)};
  if (!window) return false;
  ShowWindow(window.get(), SW_SHOW);
  const std::wstring stem =
      AddTrailingSlash(folder) + Format(L"gallery-%.1f", TgDpi::Instance().GetScale());
  if (!SavePicture(window.get(), stem + L".png")) return false;
  for (const Step& step : kUse) Perform(dialog, step);
  return SavePicture(window.get(), stem + L"-used.png");
}

bool Run() {
  const bool takes_screenshots = __argc == 3 && std::wstring_view{__wargv[1]} == L"--screenshots";
  if (__argc != 1 && !takes_screenshots) return false;

  // The layout names its picture files relative to the program.
  SetCurrentDirectoryW(GetModuleFolder(nullptr).c_str());

  // Check and radio boxes follow the system's theme only in a process that has this library.
  LoadLibraryW(L"uxtheme.dll");
  TgSetupResources();
  TgSkinTable::LoadSkins61015();
  TgStyle::LoadStyles61016();

  GalleryDialog dialog;
  if (takes_screenshots) return TakeScreenshots(dialog, __wargv[2]);
  return dialog.DoModal() == IDOK;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  return CatchAll(false, Run) ? EXIT_SUCCESS : EXIT_FAILURE;
}
