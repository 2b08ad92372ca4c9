#include "common/service_naming.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/crc16.h"

namespace {

TEST(ServiceNaming, SectionNamesAndKeys) {
  EXPECT_EQ(Crc16("123456789"), 0x31C3);

  // Worked out with Python's binascii.crc_hqx and uuid.
  EXPECT_EQ(DirectorySectionName(kDefaultSpRootKeyPath, 0x01DC123456789ABC),
            L"e851868b-7613-fb17-a26c-cb1cfd32d988hrk");
  EXPECT_EQ(DirectorySectionName(L"ABC", 0), L"00620061-0063-0000-0000-000000000000tuv");
  EXPECT_EQ(DirectorySectionName(L"AB", 0), L"00620061-0000-0000-0000-000000000000");
  EXPECT_NE(GetBootTime(), 0u);

  const service_directory::Key key = MakeDirectoryKey(std::wstring(40, L'A'), 0x01);
  EXPECT_EQ(key.length, 39);
  EXPECT_EQ(MAKEWORD(key.crc[0], key.crc[1]), 0x651E);
  EXPECT_EQ(key.masked_name[36], 'a' ^ 0x01);
}

}  // namespace
