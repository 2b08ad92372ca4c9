#pragma once

#include <windows.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flowpane/tab/net_optimize_tab.h"
#include "simulator/host_window/host_window.h"
#include "tests/flowpane/support/fake_engine.h"
#include "tests/support/suite_records.h"
#include "tests/support/waiting.h"

namespace test {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// A panel between a fake engine and pages that only note what they are told.
class PanelFixture : public testing::Test {
 public:
  static std::string Evaluate(const YLmWin& page, const std::string& expression);

 protected:
  using Tab = YNetOptimizeTab;
  static constexpr RECT kBounds{0, 0, 310, 465};

  ~PanelFixture() override;

  // Makes a new panel, with no message dispatched yet. Its builder waits for ReleaseEngine, which
  // after Close only lets the builder go.
  void Create() { Create(&host); }
  void Create(IMainTabHost* other_host);
  void AwaitPages();
  void ReleaseEngine();

  // All three, and activates the panel. What has been called and reported so far is forgotten.
  void Open();
  void Forget();
  void Close();

  // The usage reports since the last look, once the panel has sent those made so far.
  Lines TakeSentReports();

  // Answers the value of a script expression as text.
  std::string Evaluate(const std::string& expression) { return Evaluate(*panel, expression); }

  // Has the page call a method of NPWnd, written as "Method(arguments)".
  std::string Call(const std::string& call) { return Evaluate("NPWnd()." + call); }

  // What the page has been told since the last look.
  Lines PageCalls() { return PageCalls(*panel); }
  static Lines PageCalls(const YLmWin& page);

  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
  void Tick(Tab::Timer timer) { Send(WM_TIMER, timer); }

  // Also keeps a running timer from firing by itself.
  bool IsRunning(Tab::Timer timer);

  sim::HostWindow host;
  FakeEngine engine;
  Tab* panel = nullptr;

 private:
  YEvent engine_released_;
};

}  // namespace test
