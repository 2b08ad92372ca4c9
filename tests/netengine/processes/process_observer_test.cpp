#include "netengine/processes/process_observer.h"

#include <optional>

#include <gmock/gmock.h>

#include "common/text.h"
#include "suite/plinq_client.h"
#include "tests/support/waiting.h"

namespace {

using testing::ElementsAre;

class Recorder final : public YProcessObserver {
 public:
  ~Recorder() override { Unsubscribe(); }

  void OnProcessStart(uint32_t pid, const std::wstring& path) override { Note(L'+', pid, path); }
  void OnProcessExit(uint32_t pid, const std::wstring& path) override { Note(L'-', pid, path); }

  std::vector<std::wstring> heard;

 private:
  // Real processes come and go as well, and are reported on another thread.
  void Note(wchar_t sign, uint32_t pid, const std::wstring& path) {
    if (GetCurrentThreadId() == thread_) heard.push_back(Format(L"%c%u %s", sign, pid, path));
  }

  const DWORD thread_ = GetCurrentThreadId();
};

void Publish(std::optional<int> type, std::optional<int> pid, const wchar_t* path) {
  const auto values = MakePlinqObject<IPlinqValueSet>();
  if (type) values->SetInt(L"type", *type);
  if (pid) values->SetInt(L"pid", *pid);
  if (path) values->SetString(L"path", path);
  MakePlinqObject<plinq::IEventCenter>()->Publish(L"proc_{52CFAB6A-8C6A-4a41-8B44-DCE0EAC7B2E0}",
                                                  values.get());
}

TEST(ProcessObserver, HearsCompleteEventsWhileItIsSubscribed) {
  Recorder staying;
  Recorder leaving;
  staying.Subscribe();
  leaving.Subscribe();
  leaving.Subscribe();
  const Deadline patience{test::kPatienceMs};
  ASSERT_TRUE(staying.AwaitSubscription(patience));
  ASSERT_TRUE(leaving.AwaitSubscription(patience));

  Publish(0, 8, L"a.exe");
  Publish(2, 8, L"a.exe");
  Publish(std::nullopt, 8, L"a.exe");
  Publish(0, std::nullopt, L"a.exe");
  Publish(0, 8, L"");
  Publish(0, 8, nullptr);
  leaving.Unsubscribe();
  leaving.Unsubscribe();
  Publish(1, 8, L"a.exe");

  EXPECT_THAT(staying.heard, ElementsAre(L"+8 a.exe", L"-8 a.exe"));
  EXPECT_THAT(leaving.heard, ElementsAre(L"+8 a.exe"));
}

}  // namespace
