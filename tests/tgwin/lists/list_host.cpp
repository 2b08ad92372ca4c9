/*
 * Gives list tests a host that makes the list tags, a probe that logs its messages and a record of
 * the list's notices. A notice of code 14 reaches on_notify, RecordListNotice writes it down as
 * text and as its bare action, and on_action then runs, where a test may change the list while the
 * notice is still being handled.
 */
#include "tests/tgwin/lists/list_host.h"

#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tgwin/containers/tag_table.h"
#include "tgwin/lists/list_item.h"
#include "tgwin/lists/scroll_dialog.h"
#include "tgwin/window/drag_messages.h"
#include "tgwin/window/messages.h"

namespace test {
namespace {

// The leading blank lets the result follow the message's name directly, as in "down 3,4".
std::string DescribePoint(LPARAM packed) {
  const POINT point = TgUnpackPoint(packed);
  return ' ' + std::to_string(point.x) + ',' + std::to_string(point.y);
}

}  // namespace

TgReply Probe::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const std::map<UINT, std::string> mouse = {
      {WM_MOUSEMOVE, "move"},       {WM_LBUTTONDOWN, "down"},       {WM_LBUTTONUP, "up"},
      {WM_LBUTTONDBLCLK, "double"}, {WM_RBUTTONDOWN, "right down"}, {WM_RBUTTONUP, "right up"}};
  const std::map<UINT, std::string> drags = {
      {kTgDragOver, "drag"}, {kTgDragLeave, "drag leave"}, {kTgDrop, "drop"}};
  if (mouse.contains(message)) messages_.push_back(mouse.at(message) + DescribePoint(lparam));
  if (message == WM_MOUSELEAVE) messages_.push_back("leave");
  // Drag messages have the point in wparam and their data in lparam, whereas mouse messages have
  // the point in lparam.
  if (drags.contains(message)) {
    messages_.push_back(drags.at(message) + DescribePoint(wparam) + " with " +
                        std::to_string(lparam));
  }
  // The log is complete before the base class acts, and nothing here uses the probe afterwards.
  return CTgWindow::OnMessage(message, wparam, lparam);
}

// The host is its own creator. ITgControlCreator is the first base, so it is constructed before
// ControlHost receives the pointer.
ListHost::ListHost() : ControlHost({200, 300}, this) {
  on_notify = [this](NMHDR& header, HWND) {
    if (header.code == 14) RecordListNotice(header);
  };
}

// The texts and the actions describe the same notices, so taking one kind drops the other. Call
// one of the two for a given step.
std::vector<std::string> ListHost::TakeListNotices() {
  actions_.clear();
  return std::exchange(list_notices_, {});
}

std::vector<int> ListHost::TakeActions() {
  list_notices_.clear();
  return std::exchange(actions_, {});
}

std::unique_ptr<CTgWindow> ListHost::CreateControl(std::string_view tag) {
  // The entries with a creator are given this host, so probes and list items can also be made
  // inside them.
  static constexpr TgTag kTags[] = {kTgTagWithCreator<OpenList>,    kTgTagWithCreator<CTGScrollDlg>,
                                    kTgTagWithCreator<CTgListItem>, kTgTag<CTgWindowScollBar>,
                                    kTgTag<CTgScrollBar>,           kTgTag<Probe>};
  return TgCreateByTag(kTags, tag, this);
}

// Reads the record by its bare layout.
void ListHost::RecordListNotice(const NMHDR& header) {
  // Must match the order and types of the sender's fields exactly. The cast below hides any
  // difference from the compiler.
  struct Record {
    NMHDR header;
    int list_id, action, index;
    const char* list_class;
    int target_id;
    const char* target_class;
    int child_id;
    const char* child_class;
    int ticked, check_id;
  };
  const auto& record = reinterpret_cast<const Record&>(header);
  EXPECT_EQ(header.idFrom, static_cast<UINT_PTR>(-1));
  const int action = record.action;
  std::ostringstream text;
  text << record.list_id << ' ' << action << ' ' << record.index << ' ' << record.list_class << ' '
       << record.target_id << ' ' << record.target_class;
  // Just the actions above 100 concern a child of a row, so the child's fields are read for them
  // alone.
  if (action > 100) {
    text << ' ' << record.child_id << ' ' << record.child_class << ' ' << record.ticked << ' '
         << record.check_id;
  }
  list_notices_.push_back(text.str());
  actions_.push_back(action);
  // Comes last because the handler may take the records or destroy the list; the notice is not
  // read after it.
  if (on_action) on_action(action);
}

std::string Rows(int count, int height, const std::string& content) {
  std::string rows;
  for (int index = 0; index < count; ++index) {
    // The content is repeated as it stands, so an id inside it occurs once in each row.
    rows += "<listitem id='" + std::to_string(100 + index) + "' height='" + std::to_string(height) +
            "'>" + content + "</listitem>";
  }
  return rows;
}

LRESULT TurnWheel(CTgWindow& control, int delta) {
  // The high word holds 16 bits, so delta must fit a short.
  return control.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
}

}  // namespace test
