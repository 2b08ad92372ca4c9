#include "suite/pipe/dustwatch_client.h"

#include "suite/pipe/data_exchange.h"
#include "suite/pipe/sp_config.h"

namespace {

using Client = VrxPipeClientT<IYDustwatchRPC>;

// Each calls visit(name, field) for the fields of one record.

void VisitFields(const BreakProcessInfo& info, auto visit) {
  visit("softid", info.softid);
  visit("softname", info.softname);
  visit("cmdline", info.cmdline);
}

template <typename Info>
requires std::is_same_v<std::remove_const_t<Info>, CommonInfo>
void VisitFields(Info& info, auto visit) {
  visit("nType", info.nType);
  visit("nWParam", info.nWParam);
  visit("nLParam", info.nLParam);
  visit("strWParam", info.strWParam);
  visit("strLParam", info.strLParam);
}

void VisitFields(const BreakProcessInfoEx& info, auto visit) {
  VisitFields(BreakProcessInfo{info.softid, info.softname, info.cmdline}, visit);
  visit("parenttype", info.parenttype);
  visit("keyname", info.keyname);
  visit("displayname", info.displayname);
}

void VisitFields(const ModeSuggestion& info, auto visit) {
  visit("mode", info.mode);
  visit("softid", info.softid);
  visit("localid", info.localid);
  visit("softname", info.softname);
  visit("pid", info.pid);
}

void VisitFields(const ChatRoomInfo& info, auto visit) {
  visit("url", info.url);
  visit("urltype", info.urltype);
}

template <typename Record>
std::string MakeRequest(const Record& record) {
  YDataExchange request;
  request.StartEmpty();
  request.PushScope("request", /*write=*/true);
  request.Write("param_count", 1);
  request.PushScope("param_1", /*write=*/true);
  VisitFields(record, [&](const char* name, const auto& field) { request.Write(name, field); });
  return request.Dump();
}

// The service's own error code, or why it could not be read.
RpcResult ReadError(YDataExchange& reply) {
  int32_t code = 0;
  std::wstring message;
  reply.PushScope("error", /*write=*/false);
  RpcResult result = reply.Read("error_code", code);
  if (result == kRpcOk) result = reply.Read("error_msg", message);
  reply.PopScope();
  return result == kRpcOk ? static_cast<RpcResult>(code) : result;
}

}  // namespace

const std::wstring& Client::ServiceName() {
  static const std::wstring name = MapSPName(L"YDustwatchRPC");
  return name;
}

template <typename Record>
RpcResult Client::Invoke(const wchar_t* operation, const Record& record, YDataExchange& reply) {
  std::string text;
  RpcResult result = Transmit(L'/' + ServiceName() + L'/' + operation, MakeRequest(record), text);
  if (result == kRpcOk) result = reply.Parse(text);
  return result == kRpcOk ? ReadError(reply) : result;
}

template <typename Record>
RpcResult Client::InvokeForNumber(const wchar_t* operation, const Record& record, int32_t& answer) {
  YDataExchange reply;
  if (const RpcResult result = Invoke(operation, record, reply)) return result;
  answer = 0;
  reply.Read("result/NullValue", answer);
  return kRpcOk;
}

RpcResult Client::NotifyBreakProcess(const BreakProcessInfo& info, int32_t& answer) {
  return InvokeForNumber(L"NotifyBreakProcess", info, answer);
}

RpcResult Client::NotifyCommonInfo(CommonInfo& info) {
  YDataExchange reply;
  RpcResult result = Invoke(L"NotifyCommonInfo", info, reply);
  CommonInfo answer;
  reply.PushScope("result", /*write=*/false);
  VisitFields(answer, [&](const char* name, auto& field) {
    if (result == kRpcOk) result = reply.Read(name, field);
  });
  if (result == kRpcOk) info = std::move(answer);
  return result;
}

RpcResult Client::NotifyBreakProcessEx(const BreakProcessInfoEx& info, int32_t& answer) {
  return InvokeForNumber(L"NotifyBreakProcessEx", info, answer);
}

RpcResult Client::NotifyModeSuggestion(const ModeSuggestion& info, int32_t& answer) {
  return InvokeForNumber(L"NotifyModeSuggestion", info, answer);
}

RpcResult Client::NotifyChatRoomInfo(const ChatRoomInfo& info, int32_t& answer) {
  return InvokeForNumber(L"NotifyChatRoomInfo", info, answer);
}
