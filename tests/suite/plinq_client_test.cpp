#include "suite/plinq_client.h"

#include <atomic>

#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/text.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using test::CallSlot;

constexpr wchar_t kSuiteKey[] = L"software\\corvane\\antivirus";

std::wstring LoadedFrom() { return GetModuleFilePath(GetModuleHandleW(L"yplinqn.dll")); }

TEST(PlinqClient, PrefersTheLibraryBesideTheHost) {
  test::CopyStageFile(L"yplinqn.dll", L"installed\\yplinqn.dll");
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath(L"installed")};
  ASSERT_TRUE(GetPlinqQueryInterface());
  EXPECT_EQ(LoadedFrom(), test::StagePath(L"yplinqn.dll"));
}

TEST(PlinqClient, FallsBackToTheRegisteredFolderButNeverToTheRoot) {
  const std::wstring library = test::MoveStageFile(L"yplinqn.dll", L"installed\\yplinqn.dll");
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
  ASSERT_TRUE(CopyFileW(library.c_str(), L"C:\\yplinqn.dll", FALSE));
  YPlinqWindowChannel channel;
  channel.Open(L"YSmallFloatWin");
  DeleteFileW(L"C:\\yplinqn.dll");
  EXPECT_FALSE(channel.SetRecordData(L"{}"));
  EXPECT_EQ(channel.Call(L"NotifyUpdateUserRecord"), -1);
  EXPECT_EQ(channel.results(), nullptr);

  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath(L"installed")};
  ASSERT_TRUE(GetPlinqQueryInterface());
  EXPECT_EQ(LoadedFrom(), library);
}

TEST(PlinqClient, ExchangesTheRecordAndUsesUpItsArguments) {
  YPlinqWindowChannel channel;
  channel.Open(L"YSmallFloatWin");
  ASSERT_TRUE(channel.SetRecordData(L"{\"名\":1}"));
  EXPECT_EQ(channel.Call(L"NotifyUpdateUserRecord"), 0);
  EXPECT_EQ(channel.Call(L"NotifyGetUserRecord"), 0);
  EXPECT_STREQ(channel.results()->GetString(L"recorddata", L""), L"{\"名\":1}");

  EXPECT_NE(channel.Call(L"NotifyUpdateUserRecord"), 0);
  EXPECT_FALSE(channel.results()->Has(L"recorddata"));

  channel.Open(L"Nobody");
  EXPECT_NE(channel.Call(L"NotifyGetUserRecord"), 0);
}

TEST(PlinqBorder, ValueSetAndChannelSlots) {
  void* values = MakePlinqObject<IPlinqValueSet>().release();
  EXPECT_EQ(CallSlot<uint8_t>(values, 1, L"number", 5), 1);
  EXPECT_EQ(CallSlot<uint8_t>(values, 2, L"recorddata", L"text"), 1);
  EXPECT_TRUE(CallSlot<uint8_t>(values, 3, L"number"));
  EXPECT_EQ(CallSlot<int32_t>(values, 4, L"number", 0), 5);
  EXPECT_STREQ(CallSlot<const wchar_t*>(values, 5, L"recorddata", L""), L"text");

  void* channel = MakePlinqObject<IPlinqWindowChannel>().release();
  CallSlot<void>(channel, 1, L"YSmallFloatWin");
  EXPECT_EQ(CallSlot<int>(channel, 3, L"NotifyUpdateUserRecord", values, values), 0);
  CallSlot<void>(channel, 2);
  EXPECT_NE(CallSlot<int>(channel, 3, L"NotifyUpdateUserRecord", values, values), 0);
  CallSlot<void>(channel, 0);

  CallSlot<void>(values, 6);
  EXPECT_FALSE(CallSlot<uint8_t>(values, 3, L"number"));
  CallSlot<void>(values, 0);
}

// Notes what is published about the tray program.
struct TrayWatcher final : plinq::IEasyEventObject {
  void Release() override { ++releases; }
  bool IsEqual(IEasyEventObject* other) override { return other == this; }

  void Invoke(const wchar_t*, IPlinqValueSet* values, void*) override {
    if (!ViewOf(values->GetString(L"path", L"")).ends_with(L"\\vrxtray.exe")) return;
    (values->GetInt(L"type", -1) == 0 ? started : ended) = values->GetInt(L"pid", -1);
  }

  std::atomic<DWORD> started = 0;
  std::atomic<DWORD> ended = 0;
  int releases = 0;
};

TEST(PlinqBorder, PublishesRealProcessesOnlyWhileSomebodyListens) {
  const auto center = MakePlinqObject<plinq::IEventCenter>();
  const int threads = test::CountThreads();
  TrayWatcher watcher;
  CallSlot<void>(center.get(), 5, L"proc_{52CFAB6A-8C6A-4a41-8B44-DCE0EAC7B2E0}", &watcher);

  STARTUPINFOW startup{};
  PROCESS_INFORMATION tray{};
  ASSERT_TRUE(CreateProcessW(test::StagePath(L"vrxtray.exe").c_str(), nullptr, nullptr, nullptr,
                             FALSE, 0, nullptr, nullptr, &startup, &tray));
  EXPECT_TRUE(test::WaitUntil([&] { return watcher.started == tray.dwProcessId; }));
  TerminateProcess(tray.hProcess, 0);
  EXPECT_TRUE(test::WaitUntil([&] { return watcher.ended == tray.dwProcessId; }));

  CallSlot<void>(center.get(), 6, L"proc_{52CFAB6A-8C6A-4a41-8B44-DCE0EAC7B2E0}", &watcher);
  EXPECT_EQ(watcher.releases, 2);
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
}

}  // namespace
