#include "suite/pipe/pipe_client_communication.h"

#include <array>
#include <sstream>

#include <gtest/gtest.h>

#include "simulator/tray_server/tray_server.h"
#include "suite/pipe/pipe_lookup.h"
#include "suite/pipe/sp_config.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"

namespace {

using namespace std::string_literals;
using sim::TrayServer;

constexpr wchar_t kService[] = L"YDustwatchRPC";
constexpr wchar_t kServiceKey[] = L"SOFTWARE\\Corvane\\ZELCommon\\SP_ROOT\\YDustwatchRPC";

TrayServer::Responder Saying(const char* text) {
  return [text](const std::string&) { return TrayServer::Reply{TrayServer::Frame(text)}; };
}

// The reply, or the code in hexadecimal.
std::string Ask(VrxPipeClientCommunication& client) {
  std::string reply;
  const RpcResult result = client.Call(L"/m", "{}", reply);
  return result ? (std::stringstream{} << std::hex << std::uppercase << result).str() : reply;
}

TEST(SpConfig, AsksTheHostsFileBeforeTheCommonOne) {
  test::WriteStageFile(L"suite_tests_sp.xcf", "[SPCfg]\r\nboth=host\r\n");
  test::WriteStageFile(L"vrxcomm.dat",
                       "[SPCfg]\r\nboth=common\r\none=common\r\n[SPRoot]\r\nSPRoot=A\\B\r\n");
  EXPECT_EQ(MapSPName(L"both"), L"host");
  EXPECT_EQ(MapSPName(L"one"), L"common");
  EXPECT_EQ(MapSPName(L"none"), L"none");
  EXPECT_EQ(GetSPRootKeyPath(), L"A\\B\\");
}

TEST(PipeLookup, ReadsTheDirectorysBytes) {
  test::WriteSetting(L"keys", L"directory_key_mask", L"0x20");
  test::WriteSetting(L"keys", L"directory_value_mask", L"0xFF");
  const sim::SharedMemory<std::array<char, 16352>> directory{
      L"Global\\" + DirectorySectionName(kDefaultSpRootKeyPath, GetBootTime())};
  const auto put = [&](size_t index, char flags, char first_id_byte) {
    std::string entry = std::string{flags, 0, 0, 0, 15, char(0x5E), char(0x0C)} + "YDUSTWATCHRPC";
    entry.resize(44, '?');
    entry += first_id_byte + "\xFE\xFD\xFC\xFB\xFA\xF9\xF8\xF7\xF6\xF5\xF4\xF3\xF2\xF1\xF0"s;
    entry.copy(directory->data() + 32 + 64 * index, entry.size());
  };

  put(0, 3, '\x00');
  put(1, 6, '\x00');
  put(3, 2, '\xFF');
  std::wstring path;
  EXPECT_EQ(FindPipeInDirectory(kService, path), -1) << "the empty entry ends the table";
  put(2, 8, '\x00');
  ASSERT_EQ(FindPipeInDirectory(kService, path), 0);
  EXPECT_EQ(path, L"\\\\.\\Pipe\\03020100-0504-0706-0809-0a0b0c0d0e0f");
  EXPECT_EQ(FindPipeInDirectory(L"YDustwatchRPD", path), -1);
}

TEST(PipeClient, SaysWhyItFoundNoPipe) {
  VrxPipeClientCommunication client{kService};
  EXPECT_EQ(Ask(client), "E00C0012");
  const test::ScopedRegistryValue number{kServiceKey, L"Name", DWORD{1}};
  EXPECT_EQ(Ask(client), "E00C001F");
  const test::ScopedRegistryValue name{kServiceKey, L"Name", L"gone"};
  EXPECT_EQ(Ask(client), "E00C0004");
}

TEST(PipeClient, PrefersTheDirectoryUnlessItsEntryIsStale) {
  const sim::SharedMemory<service_directory::Table> keeps_the_entry{
      L"Global\\" + DirectorySectionName(kDefaultSpRootKeyPath, GetBootTime())};
  TrayServer registered{{1}, Saying("registry")};
  registered.RegisterInRegistry(kService);
  VrxPipeClientCommunication client{kService};
  {
    TrayServer listed{{2}, Saying("directory")};
    listed.RegisterInDirectory(kService);
    EXPECT_EQ(Ask(client), "directory");
    EXPECT_EQ(Ask(client), "directory");
  }
  EXPECT_EQ(Ask(client), "registry");
}

TEST(PipeClient, SurvivesABadReplyAndWorksAfterIt) {
  const std::pair<TrayServer::Reply, const char*> cases[] = {
      {{"\0\0\0\0"s}, "E00C0010"},        {{"\x01\0\0\x01"s}, "E00C001E"},
      {{"\x09\0"s, true}, "E00C000B"},    {{"\x09\0\0\0short"s, true}, "E00C000B"},
      {{"\x09\0\0\0short"s}, "E00C000B"}, {{""}, "E00C000B"},
  };
  size_t calls = 0;
  TrayServer server{{1}, [&](const std::string& request) {
                      const size_t call = calls++;
                      return call % 2 ? cases[call / 2].first
                                      : TrayServer::Reply{TrayServer::Frame(request)};
                    }};
  VrxPipeClientCommunication client{kService, /*timeout_ms=*/1500};
  client.UseFixedPipe(server.pipe_path());
  ASSERT_EQ(Ask(client), "/m?json={}");
  const int handles = test::CountKernelHandles();
  for (const auto& [reply, code] : cases) {
    EXPECT_EQ(Ask(client), code);
    EXPECT_EQ(Ask(client), "/m?json={}");
  }
  EXPECT_EQ(test::CountKernelHandles(), handles);
}

TEST(PipeExchange, ClosesTheOldPipeWhenThePathChanges) {
  const TrayServer first{{1}, Saying("first")};
  const TrayServer second{{2}, Saying("second")};
  PipeEndpoint endpoint;
  PipeEndpoint other;
  std::string reply;
  EXPECT_EQ(PipeExchange(endpoint, first.pipe_path(), "/m", "", reply), 0xE00C000D);
  EXPECT_EQ(PipeExchange(endpoint, first.pipe_path(), "/m", "{}", reply), 0u);
  EXPECT_EQ(PipeExchange(other, first.pipe_path(), "/m", "{}", reply), 0xE00C0005);

  EXPECT_EQ(PipeExchange(endpoint, second.pipe_path(), "/m", "{}", reply), 0u);
  EXPECT_EQ(reply, "second");
  EXPECT_EQ(PipeExchange(other, first.pipe_path(), "/m", "{}", reply), 0u);
}

}  // namespace
