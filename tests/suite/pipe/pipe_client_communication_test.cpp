#include "suite/pipe/pipe_client_communication.h"

#include <array>
#include <cctype>
#include <sstream>

#include <gtest/gtest.h>

#include "simulator/tray_server/tray_server.h"
#include "suite/pipe/pipe_lookup.h"
#include "suite/pipe/sp_config.h"
#include "tests/support/registry_value.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

using namespace std::string_literals;
using sim::TrayServer;

constexpr wchar_t kService[] = L"YDustwatchRPC";
constexpr wchar_t kServiceKey[] = L"SOFTWARE\\Corvane\\ZELCommon\\SP_ROOT\\YDustwatchRPC";

TrayServer::Responder Saying(const char* text) {
  return [text](const std::string&) { return TrayServer::Reply{TrayServer::Frame(text)}; };
}

// A server takes a moment to notice that its client has gone.
bool AwaitListening(const TrayServer& server) {
  return WaitNamedPipeW(server.pipe_path().c_str(), test::kPatienceMs);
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

TEST(PipeClient, KeepsToAFixedPipe) {
  TrayServer listed{{1}, Saying("directory")};
  listed.RegisterInDirectory(kService);
  VrxPipeClientCommunication client{kService, test::kPatienceMs};
  {
    const TrayServer fixed{{2}};
    client.UseFixedPipe(fixed.pipe_path());
    EXPECT_TRUE(Ask(client).starts_with(R"({"root")"));
  }
  EXPECT_EQ(Ask(client), "E00C0004");
}

void MeetEveryBadReply() {
  constexpr DWORD kSilenceMs = 200;
  const struct {
    TrayServer::Reply reply;
    RpcResult code;
    DWORD timeout_ms = test::kPatienceMs;
  } cases[] = {
      {{"\0\0\0\0"s}, 0xE00C0010},
      {{"\x01\0\0\x01"s}, 0xE00C001E},
      {{"\x09\0"s, true}, 0xE00C000B},
      {{"\x09\0\0\0short"s, true}, 0xE00C000B},
      {{"\x09\0\0\0short"s}, 0xE00C000B, kSilenceMs},
      {{""}, 0xE00C000B, kSilenceMs},
  };
  // A request that ends in a digit gets that case; any other is echoed.
  const TrayServer server{{1}, [&](const std::string& request) {
                            return std::isdigit(request.back())
                                       ? cases[request.back() - '0'].reply
                                       : TrayServer::Reply{TrayServer::Frame(request)};
                          }};
  PipeEndpoint endpoint;
  std::string reply;
  const auto ask = [&](const std::string& request, DWORD timeout_ms) {
    return PipeExchange(endpoint, server.pipe_path(), "/m", request, reply, timeout_ms);
  };
  ASSERT_EQ(ask("{}", test::kPatienceMs), 0u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    reply.clear();
    EXPECT_EQ(ask(std::to_string(i), cases[i].timeout_ms), cases[i].code) << i;
    ASSERT_TRUE(AwaitListening(server));
    EXPECT_EQ(ask("{}", test::kPatienceMs), 0u) << i;
    EXPECT_EQ(reply, "/m?json={}");
  }
}

TEST(PipeExchange, SurvivesABadReplyAndWorksAfterIt) {
  // Counted between rounds: while the server's thread runs, the count may waver by one.
  MeetEveryBadReply();
  const int handles = test::CountKernelHandles();
  MeetEveryBadReply();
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
  ASSERT_TRUE(AwaitListening(first));
  EXPECT_EQ(PipeExchange(other, first.pipe_path(), "/m", "{}", reply), 0u);
}

}  // namespace
