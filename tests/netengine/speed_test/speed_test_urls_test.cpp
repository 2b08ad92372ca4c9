#include "netengine/speed_test/speed_test_urls.h"

#include <set>

#include <gmock/gmock.h>

#include "common/data_files.h"
#include "common/settings.h"
#include "tests/support/stage.h"

namespace {

constexpr wchar_t kListFile[] = L"data\\speedtest.dat";

UrlGroups LoadFrom(std::string xml) {
  Descramble(xml, std::string(1, static_cast<char>(*GetSettings().tmp_file_key)));
  test::WriteStageFile(kListFile, ".tmp" + xml);
  return LoadSpeedTestUrls();
}

TEST(SpeedTestUrls, ComeFromTheListOrElseFromTheSettings) {
  EXPECT_EQ(LoadSpeedTestUrls().at(1).at(0), L"http://127.0.0.1:47651/far/1.dat");
  EXPECT_EQ(LoadFrom(R"(<root>
        <class><item url="a"/><item/><other url="x"/><item url="b"/></class>
        <class/><other><item url="y"/></other>
        <class><item url="c"/></class>
      </root>)"),
            (UrlGroups{{L"a", L"b"}, {L"c"}}));

  const UrlGroups fallback{GetSettings().speed_test_urls};
  for (const char* xml : {"<root><class><item/></class></root>", "<root><class",
                          "<other><class><item url='a'/></class></other>"}) {
    EXPECT_EQ(LoadFrom(xml), fallback) << xml;
  }
  test::DeleteStageFile(kListFile);
  EXPECT_EQ(LoadSpeedTestUrls(), fallback);
}

TEST(SpeedTestUrls, ThreadsTakeTheGroupsInTurn) {
  const UrlGroups groups{{L"a", L"b"}, {L"c"}};
  std::set<std::wstring> picked;
  for (int round = 0; round < 100; ++round) picked.insert(PickSpeedTestUrl(groups, 4));
  EXPECT_THAT(picked, testing::ElementsAre(L"a", L"b"));
  EXPECT_EQ(PickSpeedTestUrl(groups, 3), L"c");
}

}  // namespace
