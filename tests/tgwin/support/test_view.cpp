/*
 * Runs a dialog view in a real window and logs as text what reaches it and its probes. The
 * constructor loads the layout, creates the window and clears the log, so a test starts with an
 * empty one. ProcessWindowMessage asks on_message first, then records and answers some messages
 * itself, and leaves the rest to the base class. SendMouse ends by taking the log, so its result
 * also holds whatever was logged before it and not yet taken.
 */
#include "tests/tgwin/support/test_view.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace test {
namespace {

class Probe : public CTgWindow {
 public:
  // The log is held by reference and must outlive the probe.
  Probe(Log& log, std::vector<UINT> watched) : log_(log), watched_(std::move(watched)) {}

  const char* GetClassName() const override { return "probe"; }

  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    // Recording comes before the base class handles the message, so whatever that triggers is
    // logged after it.
    if (std::ranges::count(watched_, message) != 0) {
      log_.push_back(DescribeReceipt(id(), message, wparam, lparam));
    }
    return CTgWindow::OnMessage(message, wparam, lparam);
  }

 private:
  Log& log_;
  std::vector<UINT> watched_;
};

struct ProbeCreator final : ITgControlCreator {
  // The probe is moved out, so a second call would answer null. One creator serves one element.
  std::unique_ptr<CTgWindow> CreateControl(std::string_view) override { return std::move(probe); }

  std::unique_ptr<CTgWindow> probe;
};

}  // namespace

std::string DescribeReceipt(int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return std::to_string(id) + " got " + std::to_string(message) + ' ' + std::to_string(wparam) +
         ' ' + std::to_string(lparam);
}

TestView::TestView(std::string_view attributes, std::string_view content, HWND owner) {
  EXPECT_TRUE(Load(attributes, content));
  EXPECT_NE(Create(owner), nullptr);
  log_.clear();
}

TestView::~TestView() {
  // Destroying the window sends messages, which must not reach handlers whose captured locals may
  // be gone. Doing it here, while the object is still a TestView, keeps the overrides below in
  // force for them.
  on_message = nullptr;
  on_notify = nullptr;
  if (!keeps_window) DestroyWindow();
}

bool TestView::Load(std::string_view attributes, std::string_view content) {
  return LoadLayoutXml("<layer " + std::string{attributes} + '>' + std::string{content} +
                       "</layer>");
}

LRESULT TestView::Send(UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageW(window(), message, wparam, lparam);
}

Log TestView::SendMouse(std::initializer_list<UINT> messages, POINT point) {
  POINT on_screen = point;
  ClientToScreen(window(), &on_screen);
  for (const UINT message : messages) {
    // As with a real mouse, a hit test goes ahead of each message. It takes screen coordinates,
    // whereas the message itself takes client coordinates.
    Send(WM_NCHITTEST, 0, TgPackPoint(on_screen));
    Send(message, 0, TgPackPoint(point));
  }
  return TakeLog();
}

Canvas TestView::Print() {
  const RECT client = TgClientRect(window());
  Canvas canvas{client.right, client.bottom};
  Send(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()));
  return canvas;
}

// The container must be a CTgDialog, or the cast throws. The probe gets the next id, so one in
// container 10 logs as 11.
void TestView::AddProbe(int container_id, std::vector<UINT> watched) {
  auto& container = dynamic_cast<CTgDialog&>(*FindItem(container_id));
  ProbeCreator creator;
  creator.probe = std::make_unique<Probe>(log_, std::move(watched));
  TiXmlElement element{"probe"};
  element.SetAttribute("id", container_id + 1);
  element.SetAttribute("pos", "0,0,-0,-0");
  container.set_creator(&creator);
  container.LoadChildren(&element);
  // The creator is a local object, so the container must not keep its address.
  container.set_creator(nullptr);
  container.Relayout();
}

Log TestView::TakeLog() { return std::exchange(log_, {}); }

TgReply TestView::ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Calls a copy, so the handler may replace on_message while it runs. A reply counts even when it
  // is 0, and just an empty one lets the message go on.
  if (const auto handler = on_message) {
    if (const TgReply reply = handler(message, wparam, lparam)) return reply;
  }
  // The default handling could enter the system's sizing loop and wait there for a real mouse.
  // Logging the hit code and answering 0 avoids that.
  if (message == WM_NCLBUTTONDOWN) {
    log_.push_back("resize " + std::to_string(wparam));
    return 0;
  }
  if (message == WM_SYSCOMMAND && wparam == 0xF012) {
    log_.emplace_back("move");
    return 0;
  }
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  // The header may be read just after the message check, since lparam is a pointer to one for
  // WM_NOTIFY and can be anything otherwise. Notices from other windows go on to the base class.
  if (message == WM_NOTIFY && header->hwndFrom == window()) {
    Record(wparam, *header);
    if (const auto handler = on_notify) handler(header->code);
    return 0;
  }
  return CTgDialogViewEx::ProcessWindowMessage(message, wparam, lparam);
}

void TestView::OnBeforeOutput(CTgBitmap& picture) {
  if (on_output) on_output(picture);
}

// Reads the record by its bare layout, as a receiver without our headers would.
void TestView::Record(WPARAM sender_id, const NMHDR& header) {
  struct Named {
    NMHDR header;
    int id;
    const char* class_name;
  };
  if (header.code == 2) return;  // Of a hosted window, not of the view.
  // Both ids are unsigned and as wide as a pointer, so -1 arrives as all ones. The casts to int
  // make it comparable in 32-bit and 64-bit builds.
  EXPECT_EQ(static_cast<int>(sender_id), -1);
  EXPECT_EQ(static_cast<int>(header.idFrom), -1);
  const auto& named = reinterpret_cast<const Named&>(header);
  log_.push_back(std::to_string(header.code) + ": " + std::to_string(named.id));
  if (header.code == 1 || header.code == 8) log_.back() += std::string{" "} + named.class_name;
}

}  // namespace test
