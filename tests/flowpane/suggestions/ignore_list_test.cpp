/*
 * Tests the ignore list through its ini file and two named events. A test writes the file, signals
 * the changed event and waits for the loaded one before it looks at the ids; the second test
 * checks that the list's thread ends.
 */
#include "flowpane/suggestions/ignore_list.h"

#include <vector>

#include <gmock/gmock.h>

#include "common/bytes.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using testing::ElementsAre;

constexpr wchar_t kFile[] = L"data\\rcmdsil.ini";
constexpr wchar_t kChanged[] = L"Global\\YLoadIgnoreSoft{51EC6525-CF4A-43b8-B2DE-08B78B5561D7}";
constexpr wchar_t kLoaded[] = L"Global\\LoadEnd{77E269F0-3693-45d8-8A02-56AD58D57FA5}";

// With soft3 and soft4 absent, count decides how far the numbered keys are read: 1 gives 11, 3
// gives 11 and 13 as the 0 is dropped, and the largest int also reaches 16. The last three keys
// must not be read at any count.
void WriteList(const std::wstring& count) {
  const std::wstring text = L"\xFEFF[common]\r\ncount=" + count +
                            L"\r\n[softs]\r\nsoft0=11\r\nsoft1=0\r\nsoft2=13\r\nsoft5=16\r\n"
                            L"soft01=17\r\nsoft-1=18\r\nother=19\r\n";
  test::WriteStageFile(kFile, BytesOfText(text));
}

std::vector<int> IdsOf(const YIgnoreList& list) {
  std::vector<int> ids;
  for (int id = 0; id < 20; ++id) {
    if (list.Contains(id)) ids.push_back(id);
  }
  return ids;
}

TEST(IgnoreList, ReadsTheFileEachTimeItIsTold) {
  YEvent loaded;
  loaded.CreateNamed(nullptr, kLoaded, false);
  WriteList(L"3");
  YIgnoreList list;
  list.Start();
  // Starting alone loads nothing, though the file is already there.
  EXPECT_FALSE(loaded.Wait(100));
  EXPECT_THAT(IdsOf(list), ElementsAre());

  const UniqueHandle changed{OpenEventW(EVENT_ALL_ACCESS, FALSE, kChanged)};
  const auto reload = [&](const std::wstring& count) {
    WriteList(count);
    EXPECT_TRUE(SetEvent(changed.get()) && loaded.Wait(test::kPatienceMs));
    return IdsOf(list);
  };
  EXPECT_THAT(reload(L"3"), ElementsAre(11, 13));
  EXPECT_THAT(reload(L"2147483647"), ElementsAre(11, 13, 16));
  EXPECT_THAT(reload(L"1"), ElementsAre(11));

  test::DeleteStageFile(kFile);
  list.Reload();
  // A missing file is not reported as loaded, and the ids of the last load stay.
  EXPECT_FALSE(loaded.Wait(0));
  EXPECT_THAT(IdsOf(list), ElementsAre(11));
}

TEST(IgnoreList, StopsWhateverBecameOfItsEvent) {
  const int threads = test::CountThreads();
  const auto start_and_stop = [&] {
    YIgnoreList list;
    list.Start();
    list.Stop();
    // Checked while the list still exists, so Stop itself must end the thread, not the destructor.
    EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() <= threads; }));
  };
  {
    // Events and mutexes share one namespace, so no event can be created or opened under this name
    // while the mutex holds it.
    const UniqueHandle no_event{CreateMutexW(nullptr, FALSE, kChanged)};
    start_and_stop();
  }
  // Manual-reset and set from the start, so waiting on it does not clear it and each wait returns
  // at once. Stop must get through all the same.
  const UniqueHandle always_signalled{CreateEventW(nullptr, TRUE, TRUE, kChanged)};
  start_and_stop();
}

}  // namespace
