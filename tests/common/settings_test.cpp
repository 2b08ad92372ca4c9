#include "common/settings.h"

#include <gtest/gtest.h>

#include "tests/common/samples.h"
#include "tests/support/stage.h"

namespace {

TEST(Settings, TheStageHasEveryKeyAndOnlyLoopback) {
  const Settings& settings = GetSettings();
  EXPECT_TRUE(settings.tmp_file_key && settings.directory_key_mask &&
              settings.directory_value_mask);
  EXPECT_NE(settings.directory_key_mask, settings.directory_value_mask);
  EXPECT_EQ(settings.games_database_key.size(), 38u);
  EXPECT_EQ(settings.archive_password.size(), 13u);
  EXPECT_EQ(settings.detector_access_key.size(), 16u);

  EXPECT_TRUE(settings.forum_url.starts_with(L"http://127.0.0.1:"));
  for (const auto& host : settings.probe_hosts) EXPECT_EQ(host, L"localhost");
  for (const auto& url : settings.speed_test_urls)
    EXPECT_TRUE(url.starts_with(L"http://127.0.0.1:"));
}

TEST(Settings, MalformedKeysAreMissingAndAddressesFallBackToThoseOfARelease) {
  const Settings malformed = LoadSettings(test::WriteStageFile(
      L"bad.ini", "[keys]\ntmp_file_key=256\ndirectory_key_mask=1x\narchive_password=short\n"));
  EXPECT_FALSE(malformed.tmp_file_key || malformed.directory_key_mask);
  EXPECT_EQ(malformed.archive_password, "");
  EXPECT_EQ(malformed,
            LoadSettings(test::WriteStageFile(L"public.ini", test::Fixture(L"PUBLIC_INI"))));
}

}  // namespace
