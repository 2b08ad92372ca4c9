#include "tgwin/windowing/window_impl.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "common/win/handles.h"
#include "tests/support/waiting.h"
#include "tgwin/windowing/message_window.h"

namespace {

constexpr UINT kAsk = WM_APP + 1;

class Window : public CTgWindowImpl {
 public:
  HWND Create() { return CreateBoundWindow(nullptr, L"title", WS_POPUP, 0); }

  std::function<TgReply()> on_ask;
  int final_messages = 0;

 private:
  TgReply ProcessWindowMessage(UINT message, WPARAM, LPARAM) override {
    return message == kAsk ? std::function{on_ask}() : std::nullopt;
  }
  void OnFinalMessage() override { ++final_messages; }
};

TEST(WindowImplTest, WhatIsNotTakenOrThrowsGoesToTheDefaultProcedure) {
  Window object;
  const UniqueWindow window{object.Create()};
  EXPECT_EQ(object.window(), window.get());
  EXPECT_EQ(object.Create(), nullptr);
  EXPECT_EQ(SendMessageW(window.get(), WM_GETTEXTLENGTH, 0, 0), 5);

  object.on_ask = [] { return 42; };
  EXPECT_EQ(SendMessageW(window.get(), kAsk, 0, 0), 42);
  object.on_ask = []() -> TgReply { throw std::runtime_error("lost"); };
  EXPECT_EQ(SendMessageW(window.get(), kAsk, 0, 0), 0);
}

TEST(WindowImplTest, TheFinalMessageWaitsForTheHandlerThatDestroyedTheWindow) {
  Window object;
  object.on_ask = [&] {
    EXPECT_TRUE(object.DestroyWindow());
    EXPECT_EQ(object.window(), nullptr);
    EXPECT_EQ(object.final_messages, 0);
    return 0;
  };
  SendMessageW(object.Create(), kAsk, 0, 0);
  EXPECT_EQ(object.final_messages, 1);
  EXPECT_FALSE(object.DestroyWindow());
  EXPECT_NE(object.Create(), nullptr);
}

TEST(WindowImplTest, AWindowOutlivesAnObjectDeletedByItsOwnHandler) {
  auto object = std::make_unique<Window>();
  const UniqueWindow window{object->Create()};
  const LONG_PTR bound_procedure = GetWindowLongPtrW(window.get(), GWLP_WNDPROC);
  object->on_ask = [&] {
    object.reset();
    return 7;
  };
  EXPECT_EQ(SendMessageW(window.get(), kAsk, 0, 0), 7);
  EXPECT_EQ(SendMessageW(window.get(), kAsk, 0, 0), 0);
  EXPECT_NE(GetWindowLongPtrW(window.get(), GWLP_WNDPROC), bound_procedure);
}

struct Sink final : IProcessMsgBack {
  LRESULT ProcessMsg(UINT message, WPARAM wparam, LPARAM, BOOL& handled) override {
    if (message == WM_TIMER) timers.push_back(wparam);
    if (declines) handled = FALSE;
    return 99;
  }

  bool declines = false;
  std::vector<WPARAM> timers;
};

TEST(MessageWindowTest, HandsMessagesToItsSinkUntilReleased) {
  CTgMsgWnd object;
  const UniqueWindow window{object.Create()};
  const auto ask_title_length = [&] { return SendMessageW(window.get(), WM_GETTEXTLENGTH, 0, 0); };
  EXPECT_EQ(FindWindowW(nullptr, L"tgmsgwnd"), window.get());
  EXPECT_FALSE(IsWindowVisible(window.get()));
  EXPECT_EQ(ask_title_length(), 8);

  Sink sink;
  object.set_sink(&sink);
  EXPECT_EQ(ask_title_length(), 99);
  sink.declines = true;
  EXPECT_EQ(ask_title_length(), 8);
  SetTimer(window.get(), 3, 1, nullptr);
  ASSERT_TRUE(test::WaitUntil([&] { return !sink.timers.empty(); }));
  EXPECT_EQ(sink.timers[0], 3u);

  sink.declines = false;
  object.Release();
  EXPECT_EQ(ask_title_length(), 8);
}

}  // namespace
