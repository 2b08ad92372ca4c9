/*
 * Checks that the configuration parser overlooks odd items but refuses text that is no
 * configuration. The result is looked up by mode, and a mode whose element is empty has empty
 * lists.
 */
#include "netengine/modes/net_mode_config.h"

#include <gmock/gmock.h>

#include "netengine/network_mode.h"

namespace {

using testing::ElementsAre;

TEST(NetModeConfig, ReadsItemsLeniently) {
  // <before> yields nothing, while <entry> counts in spite of its tag and keeps defaults for
  // values that cannot be read. "30%" reads as 30. The exes end at the item without a val, so
  // c.exe is not taken.
  const auto config = ParseNetModeConfig(R"(<object>
      <videomode>
        <limitedsofts>
          <before><softid val="1"/></before>
          <item><softid val="2"/><softname val="下载"/><limitspeed val="30%"/></item>
          <entry><softid val="x"/><softname/></entry>
        </limitedsofts>
        <recommandedsofts>
          <item>
            <softid val="3"/><softname val="Player"/><mainexe val="Play.exe"/>
            <exes><item val="A.exe"/><other val="b.exe"/><item/><item val="c.exe"/></exes>
          </item>
        </recommandedsofts>
      </videomode>
      <gamemode/>
    </object>)");
  ASSERT_TRUE(config);
  EXPECT_THAT(config->at(kModeVideo).limited,
              ElementsAre(YLimitedSoft{2, L"下载", 30}, YLimitedSoft{}));
  EXPECT_THAT(config->at(kModeVideo).recommended,
              ElementsAre(YRecommendedSoft{3, L"Player", L"Play.exe", {L"A.exe", L"b.exe"}}));
  EXPECT_THAT(config->at(kModeGame).limited, ElementsAre());
}

TEST(NetModeConfig, RefusesWhatIsNotAConfiguration) {
  // The last text breaks off inside a character: 0xF0 opens a four-byte UTF-8 sequence.
  for (const char* text : {"", "<object><webmode></object>", "<other/>", "<object a='\xF0"}) {
    EXPECT_FALSE(ParseNetModeConfig(text)) << text;
  }
}

}  // namespace
