#include "netengine/network/net_user_store.h"

#include <atomic>

#include <gmock/gmock.h>

#include "common/event.h"
#include "common/thread.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

constexpr wchar_t kFile[] = L"data\\netuser.ini";

NetworkIdentity Home() { return {L"192.168.1.1", L""}; }

TEST(NetUserStore, TakesThisNetworksLineOrBorrowsTheLastOne) {
  const std::string office = "[speed]\n10.0.0.1_lan=700\n10.0.0.1_lan_isp=Office\n";
  const std::string last_was_office = "[pre]\nkey=10.0.0.1_lan\n";
  const struct {
    std::string file;
    SavedLine line;
  } cases[] = {
      {"", {}},
      {"[download_limit]\nc:\\a.exe=5\n", {}},
      {office + "192.168.1.1_=500\n192.168.1.1__ip=1.2.3.4\n" + last_was_office,
       {500, L"1.2.3.4", L"", false}},
      {office + last_was_office, {700, L"", L"Office", true}},
      {office, {0, L"", L"", true}},
  };
  for (const auto& [file, line] : cases) {
    test::WriteStageFile(kFile, file);
    YNetUserStore store{Home};
    store.Load();
    EXPECT_EQ(store.line(), line) << file;
  }
}

TEST(NetUserStore, SavingAddsAndOverwritesButRemovesNothing) {
  test::WriteStageFile(kFile, "[download_limit]\nc:\\erased.exe=1\nc:\\raised.exe=2\n");
  YNetUserStore store{Home};
  store.Load();
  store.EraseDownloadLimit(L"C:\\Erased.exe");
  store.SetDownloadLimit(L"C:\\Raised.exe", 20);
  store.SetUploadLimit(L"C:\\New.exe", 30);
  store.SetUploadLimit(L"c:\\undone.exe", 40);
  store.EraseUploadLimit(L"C:\\Undone.exe");
  store.SetLine({500, L"1.2.3.4", L"Carrier"});

  ASSERT_TRUE(store.Save());
  EXPECT_EQ(test::ReadStageFile(kFile),
            "[download_limit]\r\nc:\\erased.exe=1\r\nc:\\raised.exe=20\r\n"
            "[pre]\r\nkey=192.168.1.1_\r\n"
            "[speed]\r\n192.168.1.1_=500\r\n192.168.1.1__ip=1.2.3.4\r\n192.168.1.1__isp=Carrier\r\n"
            "[upload_limit]\r\nc:\\new.exe=30\r\n");
}

TEST(NetUserStore, ALineThatWasNeverMeasuredIsNotSavedAndSoChangesNothing) {
  test::WriteStageFile(kFile, "");
  YNetUserStore{Home}.Save();
  YNetUserStore store{Home};
  store.Load();
  EXPECT_EQ(store.line(), SavedLine{});
  EXPECT_EQ(test::ReadStageFile(kFile), "");

  const std::string measured = "[pre]\r\nkey=192.168.1.1_\r\n[speed]\r\n192.168.1.1_=500\r\n";
  test::WriteStageFile(kFile, measured);
  YNetUserStore{[] { return NetworkIdentity{L"10.0.0.1", L"lan"}; }}.Save();
  EXPECT_EQ(test::ReadStageFile(kFile), measured);
}

TEST(NetUserStore, LoadedCapsAreSavedAgainUnlessTheyAreZero) {
  test::WriteStageFile(kFile, "[upload_limit]\nc:\\kept.exe=7\nc:\\zero.exe=0\n");
  YNetUserStore store{Home};
  store.Load();
  test::DeleteStageFile(kFile);
  ASSERT_TRUE(store.Save());
  EXPECT_THAT(test::ReadStageFile(kFile),
              testing::EndsWith("[upload_limit]\r\nc:\\kept.exe=7\r\n"));
}

TEST(NetUserStore, TheKeyFollowsTheNetworkAndDoesNotWaitForASlowQuery) {
  YEvent answer;
  answer.Create(true);
  std::atomic<int> queries = 0;
  YNetUserStore store{[&] {
    const int query = ++queries;
    answer.Wait(INFINITE);
    return NetworkIdentity{L"10.0.0." + std::to_wstring(query), L"lan"};
  }};
  store.Load();
  store.SetLine({500, L"", L""});
  store.Save();
  EXPECT_EQ(store.NetworkKey(), L"_");

  answer.Set();
  EXPECT_EQ(store.NetworkKey(), L"10.0.0.1_lan");
  store.Save();
  EXPECT_THAT(test::ReadStageFile(kFile), testing::HasSubstr("key=10.0.0.2_lan"));
}

TEST(NetUserStore, ANetworkServiceThatNeverAnswersHoldsNoDestructionUp) {
  const int threads = test::CountThreads();
  YEvent answer;
  answer.Create(true);
  auto store = std::make_unique<YNetUserStore>([&] {
    answer.Wait(INFINITE);
    return Home();
  });
  store->Load();
  const UniqueHandle destruction = StartThread([&] {
    store.reset();
    return 0u;
  });
  EXPECT_EQ(WaitForSingleObject(destruction.get(), test::kPatienceMs / 2), WAIT_OBJECT_0);

  // The query finishes later, on its own.
  answer.Set();
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
}

}  // namespace
