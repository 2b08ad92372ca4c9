#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/view/dialog_view.h"

namespace test {

using Log = std::vector<std::string>;

// How a probe writes a message into the log.
std::string DescribeReceipt(int id, UINT message, WPARAM wparam, LPARAM lparam);

// A dialog that records its notifications, and the system commands with which it would be moved or
// resized. It destroys its window with itself.
class TestView : public CTgDialogViewEx {
 public:
  explicit TestView(UINT layout_id = 0) : CTgDialogViewEx(layout_id) {}

  // Loads a "layer" with these attributes and this content, and creates the window.
  TestView(std::string_view attributes, std::string_view content, HWND owner = nullptr);
  ~TestView() override;

  bool Load(std::string_view attributes, std::string_view content);
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

  // Each of the messages, after the WM_NCHITTEST that the system would send. Answers TakeLog.
  Log SendMouse(std::initializer_list<UINT> messages, POINT point);

  // What WM_PRINT draws.
  Canvas Print();

  // Gives the "dlg" with that id one child that fills it, has the next id, and logs the watched
  // messages as it gets them.
  void AddProbe(int container_id, std::vector<UINT> watched);

  // A notification is written as its code and id, and for codes 1 and 8 the class: "1: 10 button".
  Log TakeLog();

  using CTgDialogViewEx::GetExStyle;
  using CTgDialogViewEx::GetStyle;
  using CTgDialogViewEx::options;
  using CTgDialogViewEx::shadow;

  // Has the first word on every message.
  std::function<TgReply(UINT message, WPARAM, LPARAM)> on_message;

  // Runs after a notification other than a redraw request is recorded.
  std::function<void(UINT code)> on_notify;

  std::function<void(CTgBitmap&)> on_output;
  bool keeps_window = false;

 private:
  TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnBeforeOutput(CTgBitmap& picture) override;
  void Record(WPARAM sender_id, const NMHDR& header);

  Log log_;
};

}  // namespace test
