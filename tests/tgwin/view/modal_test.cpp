/*
 * Checks the modal loop of a dialog view: how it disables and re-enables its owner, the ways in
 * which it ends, and which window sees a key first. Run starts DoModal and executes the test's
 * action from within the loop, by way of a message posted during WM_INITDIALOG. Input that an
 * action posts is therefore handled after the action has returned, while the dialog is still
 * running.
 */
#include "tgwin/view/modal.h"

#include <gtest/gtest.h>

#include "tests/support/foreground_lock.h"
#include "tests/tgwin/support/plain_window.h"
#include "tests/tgwin/support/test_view.h"
#include "tgwin/window/messages.h"
#include "tgwin/windowing/native_window.h"

namespace {

using test::TestView;

constexpr UINT kRunning = WM_APP + 1;

// The view is held by pointer so that a test can delete it in the middle of its own loop. Members
// are destroyed in reverse order, so the view goes before its owner window.
class ModalTest : public testing::Test {
 protected:
  ModalTest() { view_->Load("width='100' height='50'", "<body id='5'/>"); }

  // Runs the dialog, and `action` from inside its loop.
  int Run(const std::function<void()>& action) {
    view_->on_message = [&](UINT message, WPARAM, LPARAM) -> TgReply {
      // Posting rather than sending delays the action until the loop fetches the message. The
      // handle is kept apart from the view because the check after DoModal needs it even when the
      // view is gone.
      if (message == WM_INITDIALOG) PostMessageW(dialog_ = view_->window(), kRunning, 0, 0);
      if (message != kRunning) return std::nullopt;
      action();
      return 0;
    };
    const int result = view_->DoModal(owner());
    EXPECT_FALSE(IsWindow(dialog_));
    return result;
  }

  HWND owner() const { return owner_.window(); }

  test::PlainWindow owner_{WS_POPUP | WS_VISIBLE, TgRectAt(100, 100, 300, 200)};
  std::unique_ptr<TestView> view_ = std::make_unique<TestView>();
  HWND dialog_ = nullptr;
};

TEST_F(ModalTest, RunsCentredOverItsDisabledOwnerUntilAHandlerEndsIt) {
  view_->on_notify = [&](UINT code) {
    if (code == 1) view_->EndDialog(5);
  };
  const int result = Run([&] {
    EXPECT_FALSE(IsWindowEnabled(owner()));
    EXPECT_TRUE(IsWindowVisible(dialog_));
    // The owner's centre is 100 + 150 = 250 across and 100 + 100 = 200 down. Half of the dialog's
    // 100 by 50 taken off gives 200 and 175.
    EXPECT_EQ(TgWindowRect(dialog_), TgRectAt(200, 175, 100, 50));
    PostMessageW(dialog_, WM_LBUTTONDOWN, 0, TgPackPoint({9, 9}));
    PostMessageW(dialog_, WM_LBUTTONUP, 0, TgPackPoint({9, 9}));
  });
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(IsWindowEnabled(owner()));
  EXPECT_EQ(GetActiveWindow(), owner());

  // An owner that someone else has disabled stays so.
  EnableWindow(owner(), FALSE);
  EXPECT_EQ(Run([&] { view_->EndDialog(6); }), 6);
  EXPECT_FALSE(IsWindowEnabled(owner()));
}

// The foreground lock is the whole session's: it is lifted only while the dialog comes forward.
TEST_F(ModalTest, BringingToTheFrontLeavesTheForegroundLockAsItWas) {
  const test::ScopedForegroundLock lock;
  ASSERT_TRUE(lock.is_set());
  const test::PlainWindow window{WS_POPUP, TgRectAt(0, 0, 50, 50)};
  TgBringToFront(window.window());
  EXPECT_TRUE(IsWindowVisible(window.window()));
  EXPECT_EQ(test::ForegroundLockTimeout(), test::ScopedForegroundLock::kUsersTimeout);
}

TEST_F(ModalTest, EndsWithTheWindowTheThreadOrTheView) {
  // A view without a layout has no window to run, so DoModal returns 0 and leaves the owner
  // enabled.
  EXPECT_EQ(TestView{}.DoModal(owner()), 0);
  EXPECT_TRUE(IsWindowEnabled(owner()));
  EXPECT_EQ(Run([&] { PostMessageW(dialog_, WM_CLOSE, 0, 0); }), 0);

  // The quit message ends the dialog but is meant for the loop outside, so it has to be in the
  // queue again with its code 3. Taking it out here also keeps it from ending the next Run.
  EXPECT_EQ(Run([] { PostQuitMessage(3); }), 0);
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3u);

  // The view's destructor now leaves the window alone, so the check in Run that the window is gone
  // depends on DoModal cleaning up after the view has been deleted.
  view_->keeps_window = true;
  EXPECT_EQ(Run([&] { view_.reset(); }), 0);
  EXPECT_TRUE(IsWindowEnabled(owner()));
}

TEST_F(ModalTest, TheFocusWindowIsOfferedKeysBeforeTheDialogNavigates) {
  view_->on_notify = [&](UINT code) {
    if (code == 1) view_->EndDialog(IDCANCEL);
  };
  // Declared outside the action because the windows and the list have to outlast it: the posted
  // keys arrive later.
  std::optional<test::PlainWindow> holder, focused;
  std::vector<WPARAM> offered;
  const int result = Run([&] {
    holder.emplace(WS_CHILD | WS_VISIBLE, RECT{}, dialog_);
    focused.emplace(WS_CHILD | WS_VISIBLE, RECT{}, holder->window());
    // The offer, message 0x37F with the MSG in lparam, reaches the dialog's child that contains
    // the focus window. Answering true for Enter keeps it from the dialog. Otherwise it would
    // click, and the handler above would end the dialog before Escape was offered. Escape is
    // declined and becomes the single IDCANCEL click.
    holder->on_message = [&](UINT message, WPARAM, LPARAM lparam) -> TgReply {
      const auto* record = reinterpret_cast<const MSG*>(lparam);
      if (message != 0x37F || record->message != WM_KEYDOWN) return std::nullopt;
      offered.push_back(record->wParam);
      return record->wParam == VK_RETURN;
    };
    SetFocus(focused->window());
    PostMessageW(focused->window(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(focused->window(), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(offered, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
  EXPECT_EQ(std::ranges::count(view_->TakeLog(), "1: 2 "), 1);
}

}  // namespace
