/*
 * Checks how paths become detector requests, how the answers become identities, and which slot
 * each operation of the detector has. Ask sends paths through QueryDetector to a fake that records
 * batches, items and options, then calls the request's sink with entries the test chose, so a test
 * can compare what was sent with what was decoded. The last test turns to the staged DLL and calls
 * it by literal slot numbers, then calls the fake the same way, which holds the declared interface
 * to the same layout.
 */
#include "netengine/identification/detector_query.h"

#include <gmock/gmock.h>

#include "common/dll_holder.h"
#include "common/md5.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"

namespace {

using testing::ElementsAre;

constexpr wchar_t kAccessKey[] = L"0123456789abcdef";

// Notes what it is asked, and gives the same entries to every request.
class FakeDetector final : public IYfcDetector {
 public:
  HRESULT __stdcall Init(uintptr_t) override { return S_OK; }
  HRESULT __stdcall Uninit(uintptr_t) override { return S_OK; }

  HRESULT __stdcall Query(const YDetectorRequest* request) override {
    // The unary plus here and below hands over a copy of the member's value, so no reference to
    // the member itself is bound.
    EXPECT_EQ(std::wstring{+request->access_key}, kAccessKey);
    batches.push_back(request->item_count);
    items.insert(items.end(), +request->items, request->items + request->item_count);
    const YDetectorEntry* const first = entries.empty() ? nullptr : entries.data();
    // The entries go out before the result is returned, even when that result is a failure, so a
    // test can see that a failed query leaves no results. With no entries the sink gets a null
    // pointer and a count of 0.
    test::CallStdcallSlot<HRESULT, const void*, uint32_t>(request->sink, 0, &first, entries.size());
    return result;
  }

  HRESULT __stdcall QueryLocal(const YDetectorRequest* request, uint32_t option) override {
    // Recorded before Query runs, so a local request leaves its option here and its items in the
    // same lists as any other.
    local_options.push_back(option);
    return Query(request);
  }

  HRESULT Ask(const std::vector<std::wstring>& paths,
              QueryScope scope = QueryScope::kLocalAndNetwork) {
    return QueryDetector(*this, kAccessKey, paths, results, scope);
  }

  std::vector<YDetectorEntry> entries;
  HRESULT result = S_OK;

  std::vector<int> batches;
  std::vector<YQueryItem> items;
  std::vector<uint32_t> local_options;
  std::vector<YSoftIdentity> results;
};

// A key is the MD5 of lower-cased text: Foo\Bar.EXE under Program Files gives foo\bar.exe and
// bar.exe. A file right under a drive takes the drive as its folder, hence c:\app.exe. The Ä shows
// that letters beyond ASCII are lowered too.
TEST(DetectorQuery, KeysComeFromTheLowerCaseFolderAndFileName) {
  FakeDetector detector;
  detector.Ask({L"C:\\Program Files\\Foo\\Bar.EXE", L"C:\\app.exe", L"D:\\游戏\\Ä.exe"});
  const char* const texts[][2] = {
      {"foo\\bar.exe", "bar.exe"}, {"c:\\app.exe", "app.exe"}, {"游戏\\ä.exe", "ä.exe"}};
  ASSERT_EQ(detector.items.size(), std::size(texts));
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(detector.items[i].folder_and_file_key, Md5(texts[i][0])) << texts[i][0];
    EXPECT_EQ(detector.items[i].file_key, Md5(texts[i][1])) << texts[i][1];
  }
  // The default scope must go through Query alone; only kLocalOnly takes QueryLocal, with option
  // 3.
  EXPECT_THAT(detector.local_options, ElementsAre());

  detector.Ask({L"a.exe"}, QueryScope::kLocalOnly);
  EXPECT_THAT(detector.local_options, ElementsAre(3));
}

// A batch holds at most 255 paths, so 256 paths make batches of 255 and 1. S_FALSE is a success
// and sending goes on, while E_ABORT ends it after the first batch. No paths at all give E_FAIL
// without a request.
TEST(DetectorQuery, SendsBatchesUntilOneFails) {
  const struct {
    size_t paths;
    HRESULT answer;
    std::vector<int> batches;
    HRESULT result;
  } cases[] = {
      {0, S_OK, {}, E_FAIL},
      {255, S_OK, {255}, S_OK},
      {256, S_FALSE, {255, 1}, S_FALSE},
      {510, S_OK, {255, 255}, S_OK},
      {256, E_ABORT, {255}, E_ABORT},
  };
  for (const auto& [paths, answer, batches, result] : cases) {
    SCOPED_TRACE(paths);
    FakeDetector detector;
    detector.result = answer;
    detector.entries.resize(1);
    EXPECT_EQ(detector.Ask({paths, L"c:\\a.exe"}), result);
    EXPECT_EQ(detector.batches, batches);
    // The results grow by the entries answered, one for each batch here, and not by the paths
    // asked about.
    EXPECT_EQ(detector.results.size(), SUCCEEDED(result) ? batches.size() : 0);
    // The index runs on across batches: the first item of the second batch has 255, not 0.
    for (size_t i = 0; i < detector.items.size(); ++i) ASSERT_EQ(+detector.items[i].index, i);
  }
}

TEST(DetectorQuery, DecodesAnswersAndPlacesThemByIndex) {
  const YDetectorRecord full{0x6304, 0, 60000001, "名字", 18, "one", "two", "three"};
  // A state word with unknown grades costs only the grades: program id 7 is still taken.
  const YDetectorRecord unknown_grades{.state = 0xBF05, .program_id = 7};
  FakeDetector detector;
  // Six entries make six results, although seven paths were asked, so index 6 falls outside and is
  // dropped. The second entry for index 0 replaces the first. Index 1 has a nonzero second field
  // and index 2 a null record, so both stay fresh.
  detector.entries = {
      {0, 0, &full}, {3, 0, &full},   {0, 0, &unknown_grades},
      {1, 1, &full}, {2, 0, nullptr}, {6, 0, &full},
  };
  ASSERT_EQ(detector.Ask({7, L"c:\\a.exe"}), S_OK);

  const YSoftIdentity fresh;
  EXPECT_THAT(
      detector.results,
      ElementsAre(YSoftIdentity{0, 0, 0, 0, 7, L"", 0, {}, L""}, fresh, fresh,
                  YSoftIdentity{3, 1, 3, 4, 60000001, L"名字", 18, {L"one", L"two"}, L"three"},
                  fresh, fresh));
}

TEST(DetectorBorder, HasItsOperationsInTheirSlots) {
  YDllHolder library;
  ASSERT_TRUE(library.Load(test::StagePath(L"security\\vrxscan\\yfcdetect.dll")));
  void* factory = nullptr;
  ASSERT_EQ(library.GetExport<DetectorClassObjectFunction>("YSDllGetClassObject")(
                kDetectorClassId, kDetectorFactoryId, &factory),
            S_OK);
  void* detector = nullptr;
  ASSERT_EQ((test::CallStdcallSlot<HRESULT, uintptr_t>(factory, 3, 0)), S_OK);
  ASSERT_EQ(
      (test::CallStdcallSlot<HRESULT, const GUID*, void**>(factory, 5, &kDetectorId, &detector)),
      S_OK);

  // The stand-in looks at a request only between its Init and Uninit.
  const auto query = [&] { return test::CallStdcallSlot<HRESULT, void*>(detector, 5, nullptr); };
  test::CallStdcallSlot<HRESULT, uintptr_t>(detector, 3, 0);
  // The two error codes tell the slots apart: E_POINTER for the null request shows that slot 3 was
  // Init, and E_UNEXPECTED after slot 4 shows that it was Uninit.
  EXPECT_EQ(query(), E_POINTER);
  test::CallStdcallSlot<HRESULT, uintptr_t>(detector, 4, 0);
  EXPECT_EQ(query(), E_UNEXPECTED);

  FakeDetector fake;
  struct : IYFCProcessStateDetectCallBack {
    HRESULT __stdcall OnResult(const YDetectorEntry* const*, uint32_t) override { return S_OK; }
  } sink;
  // The fake's QueryLocal goes on to Query, which reads the key and calls the sink, so both must
  // be set even with no items.
  const YDetectorRequest request{.access_key = kAccessKey, .sink = &sink};
  test::CallStdcallSlot<HRESULT, const void*, uint32_t>(&fake, 6, &request, 9);
  EXPECT_THAT(fake.local_options, ElementsAre(9));
}

}  // namespace
