#include "suite/pipe/dustwatch_client.h"

#include <gtest/gtest.h>

#include "simulator/tray_server/tray_server.h"

namespace {

std::string Succeeding(const std::string& result) {
  return R"({"any":{"error":{"error_code":"0","error_msg":""},"result":)" + result + "}}";
}

class DustwatchClient : public testing::Test {
 protected:
  DustwatchClient() { server_.RegisterInDirectory(L"YDustwatchRPC"); }

  static std::string Request(const std::string& operation, const std::string& fields) {
    return "/YDustwatchRPC/" + operation + R"(?json={"root":{"request":{"param_1":{)" + fields +
           R"(},"param_count":"1"}}})";
  }

  std::string request_;
  std::string reply_ = Succeeding(R"({"NullValue":"7"})");
  sim::TrayServer server_{{1}, [this](const std::string& request) {
                            request_ = request;
                            return sim::TrayServer::Reply{sim::TrayServer::Frame(reply_)};
                          }};
  VrxIPCClientT<IYDustwatchRPC> client_;
  int32_t answer_ = -1;
};

TEST_F(DustwatchClient, SendsEachRecord) {
  EXPECT_EQ(client_.NotifyModeSuggestion({1, -2, 3, L"游戏\"", 4000000000}, answer_), 0u);
  EXPECT_EQ(answer_, 7);
  EXPECT_EQ(
      request_,
      Request("NotifyModeSuggestion",
              R"("localid":"3","mode":"1","pid":"4000000000","softid":"-2","softname":"游戏\"")"));

  client_.NotifyBreakProcess({1, L"n", L"a\\b"}, answer_);
  EXPECT_EQ(request_,
            Request("NotifyBreakProcess", R"("cmdline":"a\\b","softid":"1","softname":"n")"));

  client_.NotifyBreakProcessEx({1, L"n", L"c", 2, L"k", L"d"}, answer_);
  EXPECT_EQ(request_, Request("NotifyBreakProcessEx",
                              R"("cmdline":"c","displayname":"d","keyname":"k","parenttype":"2",)"
                              R"("softid":"1","softname":"n")"));

  client_.NotifyChatRoomInfo({L"a/b", 2}, answer_);
  EXPECT_EQ(request_, Request("NotifyChatRoomInfo", R"("url":"a/b","urltype":"2")"));
}

TEST_F(DustwatchClient, ReadsCommonInfoBackWholeOrNotAtAll) {
  const std::string fields =
      R"("nLParam":"3","nType":"1","nWParam":"2","strLParam":"l","strWParam":"w")";
  const CommonInfo sent{1, 2, 3, L"w", L"l"};
  CommonInfo info = sent;
  reply_ = Succeeding(R"({"nType":"9"})");
  EXPECT_EQ(client_.NotifyCommonInfo(info), 0xE0070025);
  EXPECT_EQ(request_, Request("NotifyCommonInfo", fields));
  EXPECT_EQ(info, sent);

  info = {};
  reply_ = Succeeding("{" + fields + "}");
  EXPECT_EQ(client_.NotifyCommonInfo(info), 0u);
  EXPECT_EQ(info, sent);
}

TEST_F(DustwatchClient, AnswersWhatIsWrongWithAReply) {
  const std::pair<std::string, RpcResult> cases[] = {
      {"{", 0xE0070021},
      {std::string(50'000, '['), 0xE0070021},
      {"{}", 0xE0070026},
      {"[1]", 0xE007002A},
      {R"({"root":5})", 0xE0070025},
      {R"({"root":{"error":{"error_code":"0"}}})", 0xE0070025},
      {R"({"root":{"error":{"error_code":0,"error_msg":""}}})", 0xE0070027},
      {R"({"root":{"error":{"error_code":"x","error_msg":""}}})", 0xE0070028},
      {R"({"z":1,"root":{"error":{"error_code":"-5","error_msg":"no"}}})", 0xFFFFFFFB},
      {Succeeding(R"({"NullValue":"letters"})"), 0},
      {Succeeding("null"), 0},
  };
  for (const auto& [reply, result] : cases) {
    reply_ = reply;
    answer_ = -1;
    EXPECT_EQ(client_.NotifyChatRoomInfo({}, answer_), result) << reply.substr(0, 80);
    EXPECT_EQ(answer_, result ? -1 : 0);
  }
}

}  // namespace
