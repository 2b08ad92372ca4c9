/*
 * Runs the host program as a separate process and drives it from outside, through its windows and
 * its exit code. The test finds the tab, waits until its list is shown or masked, clicks the close
 * button and expects the process to end by itself with code 0.
 */
#include <gtest/gtest.h>

#include "common/scope_exit.h"
#include "common/win/handles.h"
#include "sdk/main_tab.h"
#include "simulator/panel_driver/panel_driver.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

TEST(ReadmeHost, ShowsThePanelAndEndsWhenItIsClosed) {
  STARTUPINFOW startup{};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(test::StagePath(L"readme_host.exe").c_str(), nullptr, nullptr, nullptr,
                             FALSE, 0, nullptr, nullptr, &startup, &started));
  const UniqueHandle host{started.hProcess};
  // Declared after host, so it runs before that handle is closed, and a failed assertion leaves no
  // child process behind.
  const ScopeExit end{[&] { TerminateProcess(host.get(), EXIT_FAILURE); }};

  HWND tab = nullptr;
  ASSERT_TRUE(test::WaitUntil([&] {
    const HWND window = FindWindowW(L"STATIC", L"Host");
    tab = window ? FindWindowExW(window, nullptr, nullptr, kNetworkTabTitle) : nullptr;
    return tab != nullptr;
  }));
  const sim::PanelDriver panel{tab};
  ASSERT_TRUE(test::WaitUntil([&] { return panel.IsListShown() || panel.IsListMasked(); }));
  panel.Click(sim::layout::kCloseButton);

  DWORD code = STILL_ACTIVE;
  EXPECT_TRUE(test::WaitUntil(
      [&] { return GetExitCodeProcess(host.get(), &code) && code != STILL_ACTIVE; }));
  EXPECT_EQ(code, 0u);
}

}  // namespace
