#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/lists/list_wnd.h"

namespace test {

// A control that notes the messages which it gets with a point, or from a drag.
class Probe : public CTgWindow {
 public:
  static constexpr char kTag[] = "probe";

  const char* GetClassName() const override { return kTag; }
  bool NeedRedrawOnStateChange() const override { return true; }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // Such as "down 3,4", "leave" and "drop 3,4 with 9".
  std::vector<std::string> Take() { return std::exchange(messages_, {}); }

 private:
  std::vector<std::string> messages_;
};

// Opens what only derived classes can reach.
class OpenList : public CTgListWnd {
 public:
  using CTgListWnd::m_tgTimerScroll;
  using CTgListWnd::message_window;
};

// A host of 200 by 300 that knows "probe" and the tags of lists, and reads their notices whole.
class ListHost : private ITgControlCreator, public ControlHost {
 public:
  ListHost();

  // The notices of code 14 since the last call, as the fields after the header.
  std::vector<std::string> TakeListNotices();

  // Their actions alone.
  std::vector<int> TakeActions();

  // Runs after such a notice is recorded.
  std::function<void(int action)> on_action;

 private:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view tag) override;
  void RecordListNotice(const NMHDR& header);

  std::vector<std::string> list_notices_;
  std::vector<int> actions_;
};

// Rows with the ids 100, 101 and so on, each holding `content`.
std::string Rows(int count, int height, const std::string& content = "");

LRESULT TurnWheel(CTgWindow& control, int delta);

}  // namespace test
