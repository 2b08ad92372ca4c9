#include "simulator/demo/tour.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "simulator/demo/demo_suite.h"
#include "simulator/panel_driver/panel_driver.h"
#include "simulator/panel_driver/picture.h"

namespace sim {
namespace {

using layout::Slider;
using layout::Tab;

constexpr DWORD kAnimationMs = 500;

// For a cap to go round: to the monitor, into a sample, and with a refresh into the list.
constexpr DWORD kCapRoundTripMs = 5500;

// The speed test's pointer has left its rest by then.
constexpr DWORD kSpeedTestUnderWayMs = 4000;

constexpr int kOverviewGap = 16;

// The cap tip overhangs the panel, and would otherwise be seen against the bare display.
UniqueWindow OpenBackdrop() {
  return UniqueWindow{CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"static", L"",
                                      WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0,
                                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      nullptr, nullptr, nullptr, nullptr)};
}

void Await(const std::function<bool()>& condition, const std::string& what) {
  if (!PageDriver::WaitUntil(condition)) throw std::runtime_error("waited in vain for " + what);
}

DibSurface SideBySide(const std::vector<DibSurface>& pictures) {
  const SIZE size = layout::kPanelSize;
  const int pitch = size.cx + kOverviewGap;
  DibSurface row{pitch * static_cast<int>(pictures.size()) - kOverviewGap, size.cy};
  for (int x = 0; const DibSurface& picture : pictures) {
    BitBlt(row.dc(), std::exchange(x, x + pitch), 0, size.cx, size.cy, picture.dc(), 0, 0, SRCCOPY);
  }
  return row;
}

class Tour {
 public:
  explicit Tour(const std::wstring& folder) : folder_(AddTrailingSlash(folder)) {}

  void Take() {
    ShowLoading();
    ShowSpeedTest();
    ShowModes();
    ShowUnfoldedGroup();
    ShowCapping();
    ShowOffLine();
  }

 private:
  // The panel learns from a posted message that its engine is ready. Leaving those in the queue
  // makes this brief state last, as on a slow machine.
  void ShowLoading() {
    HostWindow& host = suite_.host();
    MSG message;
    while (!host.IsTabReady()) {
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        throw std::runtime_error("the panel's page did not load");
      }
      DispatchMessageW(&message);
    }
    host.tab()->Activate(true);

    for (const ULONGLONG end = GetTickCount64() + kAnimationMs; GetTickCount64() < end; Sleep(1)) {
      RedrawWindow(panel_.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        DispatchMessageW(&message);
      }
    }
    Save(L"loading", panel_.Capture());
  }

  // The panel starts one by itself, as it knows nothing about this line.
  void ShowSpeedTest() {
    Await([&] { return panel_.IsListMasked(); }, "the speed test");
    PageDriver::Pause(kSpeedTestUnderWayMs);
    Save(L"speed-test", panel_.Capture());
    Await([&] { return panel_.IsListShown(); }, "the end of the speed test");
  }

  void ShowModes() {
    constexpr std::pair<Tab, const wchar_t*> kModes[] = {{Tab::kVideo, L"video-mode"},
                                                         {Tab::kGame, L"game-mode"},
                                                         {Tab::kDownload, L"download-mode"},
                                                         {Tab::kInternet, L"internet-mode"}};
    std::vector<DibSurface> pictures;
    for (const auto& [tab, name] : kModes) {
      panel_.Click(layout::TabButton(tab));
      panel_.LeaveList();
      PageDriver::Pause(kCapRoundTripMs);
      Save(name, pictures.emplace_back(panel_.Capture()));
    }
    // The default mode leads.
    std::rotate(pictures.begin(), pictures.end() - 1, pictures.end());
    SaveAs(L"overview.png", SideBySide(pictures));
  }

  // The two groups come last, in either order. Only the one with the bluer icon fits in view.
  void ShowUnfoldedGroup() {
    panel_.ScrollToBottom();
    const auto blueness = [&](layout::Row row) { return GetBValue(panel_.ColourAt(row.icon())); };
    const layout::Row group =
        std::max({layout::RowFromBottom(0), layout::RowFromBottom(1)},
                 [&](layout::Row a, layout::Row b) { return blueness(a) < blueness(b); });
    panel_.Click(group.fold_button());
    PageDriver::Pause(kAnimationMs);
    Save(L"unfolded-group", panel_.Capture());
  }

  void ShowCapping() {
    constexpr int kUploadPercent = 40;
    constexpr int kDownloadPercent = 10;
    constexpr int kNotchesToFollow = 3;
    panel_.ScrollToTop();
    const layout::Row row = FindRowToCap();
    panel_.Click(row.cap_button());
    Await([&] { return panel_.OpenTip() != nullptr; }, "the cap tip");

    const PageDriver tip{panel_.OpenTip()};
    tip.Click(layout::TrackPoint(Slider::kUpload, kUploadPercent));
    tip.Drag(layout::Knob(Slider::kDownload, 100),
             layout::TrackPoint(Slider::kDownload, kDownloadPercent));
    PageDriver::Pause(kAnimationMs);
    Save(L"cap-tip", CaptureWithTip(tip.window()));

    panel_.Click(layout::kTitle);
    Await([&] { return panel_.OpenTip() == nullptr; }, "the cap tip to close");
    if (!panel_.IsCapped(row)) throw std::runtime_error("the program was not capped");
    PageDriver::Pause(kCapRoundTripMs);
    panel_.Wheel(row.blank(), -kNotchesToFollow);  // Slower now, it has moved down the list.
    PageDriver::Pause(kAnimationMs);
    Save(L"capped-program", panel_.Capture());
  }

  // The lowest in view, which leaves the tip room above it.
  layout::Row FindRowToCap() const {
    constexpr int kRowsInView = 4;
    for (int index = kRowsInView - 1; index >= 0; --index) {
      if (!panel_.IsCapped(layout::RowFromTop(index))) return layout::RowFromTop(index);
    }
    throw std::runtime_error("every program in view is capped already");
  }

  DibSurface CaptureWithTip(HWND tip) const {
    RECT area{};
    RECT tip_area{};
    GetWindowRect(panel_.window(), &area);
    GetWindowRect(tip, &tip_area);
    UnionRect(&area, &area, &tip_area);
    return CaptureScreen(area);
  }

  // The monitor also serves the speed test's files, so without it the test fails.
  void ShowOffLine() {
    suite_.harness().KillMonitor();
    panel_.Click(layout::kSpeedTestButton);
    panel_.LeaveList();
    Await([&] { return panel_.IsOffLine(); }, "the off-line overlay");
    PageDriver::Pause(kAnimationMs);
    Save(L"off-line", panel_.Capture());
  }

  void Save(const wchar_t* name, const DibSurface& picture) {
    SaveAs(Format(L"%02d-%s.png", ++saved_, name), picture);
  }

  void SaveAs(const std::wstring& file, const DibSurface& picture) const {
    const std::string name = WideToUtf8(file);
    if (!SavePng(picture, folder_ + file)) throw std::runtime_error("cannot write " + name);
    std::puts(name.c_str());
    std::fflush(stdout);
  }

  const std::wstring folder_;
  const UniqueWindow backdrop_ = OpenBackdrop();
  DemoSuite suite_;
  const PanelDriver panel_{suite_.host().tab_window()};
  int saved_ = 0;
};

}  // namespace

void TakeTour(const std::wstring& folder) { Tour{folder}.Take(); }

}  // namespace sim
