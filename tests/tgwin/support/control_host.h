#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/win/handles.h"
#include "tests/tgwin/support/pictures.h"
#include "tgwin/containers/dialog.h"
#include "tgwin/window/notifications.h"

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
void PrintTo(const RECT& rect, std::ostream* out);
void PrintTo(const SIZE& size, std::ostream* out);

namespace test {

// Puts "class" elements into the style table. A name that is taken keeps its style.
void AddStyles(std::string_view elements);

// Loads the object from an element written as text. Throws when that does not parse.
void LoadMarkup(CTgObject& object, const std::string& markup);

// The record of a notification, given its header.
template <typename Notice>
Notice& NoticeOf(NMHDR& header) {
  return reinterpret_cast<Notice&>(header);
}

// A real window with a root container in it, which records what the controls report. It is a child
// window with the dialog id kDialogId; what is sent to its parent is recorded too.
class ControlHost {
 public:
  static constexpr int kDialogId = 77;

  explicit ControlHost(SIZE size = {200, 100}, ITgControlCreator* creator = nullptr);
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  ~ControlHost();

  // Replaces the root's children by these elements, lays them out and forgets what was recorded.
  void Build(std::string_view elements);

  // Throws when no control of that type has the id.
  template <typename Control = CTgWindow>
  Control& Find(int id) {
    return dynamic_cast<Control&>(FindControl(id));
  }

  // Everything painted onto transparent black, with text drawn without a background.
  Canvas Paint(HRGN clip = nullptr);

  // Sends a mouse message to the control at the point, and answers its result.
  LRESULT SendMouse(UINT message, POINT point, WPARAM wparam = 0);

  // What has been recorded since it was last taken. A notice is written as its code and the numbers
  // and names after its header, such as "5: 10 2 0 0". Of a list's, and of codes 3, 4, 7, 9 and 13,
  // and of a click that is not sent by the dialog id, only the first number is written.
  std::vector<std::string> TakeNotices();
  std::vector<RECT> TakeRedraws();

  HWND window() const { return window_; }
  CTgDialog& root() { return *root_; }

  // Runs after a notification, or a redraw request, is recorded.
  std::function<void(NMHDR& header, HWND receiver)> on_notify;

  // Answers the messages from WM_APP up.
  std::function<LRESULT(UINT message, WPARAM, LPARAM)> on_private_message;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Record(HWND receiver, WPARAM sender_id, NMHDR& header);
  CTgWindow& FindControl(int id);

  SIZE size_;
  std::vector<std::string> notices_;
  std::vector<RECT> redraws_;
  UniqueWindow frame_;
  HWND window_ = nullptr;  // Goes with the frame.
  std::shared_ptr<CTgDialog> root_ = std::make_shared<CTgDialog>();
};

// The smallest rectangle around the pixels that are not black, or that have this colour.
RECT BoundsOfInk(const CTgBitmap& bitmap);
RECT BoundsOfColor(const CTgBitmap& bitmap, COLORREF color);

}  // namespace test
