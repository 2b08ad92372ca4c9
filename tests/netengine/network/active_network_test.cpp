#include "netengine/network/active_network.h"

#include <gmock/gmock.h>

#include "common/bytes.h"
#include "tests/support/registry_value.h"

namespace {

using namespace std::string_view_literals;

const std::wstring kInterfaces =
    L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

TEST(ActiveNetwork, IsThatOfTheFirstAdapterWithAGateway) {
  const test::ScopedRegistryValue values[] = {
      {kInterfaces + L"{A}", L"DhcpDefaultGateway", REG_MULTI_SZ, BytesOfText(L"\0\0"sv)},
      {kInterfaces + L"{A}", L"DhcpDomain", L"unused"},
      {kInterfaces + L"{B}", L"DhcpDefaultGateway", REG_MULTI_SZ,
       BytesOfText(L"10.0.0.1\0other\0\0"sv)},
      {kInterfaces + L"{B}", L"DhcpDomain", L"office"},
      {kInterfaces + L"{C}", L"DhcpDefaultGateway", REG_SZ, BytesOfText(L"unterminated")},
  };
  using testing::FieldsAre;
  EXPECT_THAT(ReadNetworkIdentity({L"{absent}", L"{A}", L"{B}", L"{C}"}),
              FieldsAre(L"10.0.0.1", L"office"));
  EXPECT_THAT(ReadNetworkIdentity({L"{C}", L"{B}"}), FieldsAre(L"unterminated", L""));
  EXPECT_THAT(ReadNetworkIdentity({L"{A}"}), FieldsAre(L"", L""));
}

// Which adapters there are depends on the machine.
TEST(ActiveNetwork, BothListsNameAdaptersAsTheRegistryDoes) {
  using namespace testing;
  const auto are_adapter_ids = Each(AllOf(SizeIs(38), StartsWith(L"{"), EndsWith(L"}")));
  EXPECT_THAT(ListInternetAdapters(), are_adapter_ids);
  EXPECT_THAT(ListOperationalAdapters(), are_adapter_ids);
}

}  // namespace
