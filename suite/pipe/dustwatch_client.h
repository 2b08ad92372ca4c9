#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "suite/pipe/pipe_client_communication.h"
#include "suite/pipe/rpc_result.h"

// The parameter records of the tray service. The fields have the names that they travel under.

struct BreakProcessInfo {
  int32_t softid = 0;
  std::wstring softname;
  std::wstring cmdline;
};

struct CommonInfo {
  int32_t nType = 0;
  int32_t nWParam = 0;
  int32_t nLParam = 0;
  std::wstring strWParam;
  std::wstring strLParam;

  bool operator==(const CommonInfo&) const = default;
};

struct BreakProcessInfoEx {
  int32_t softid = 0;
  std::wstring softname;
  std::wstring cmdline;
  int32_t parenttype = 0;
  std::wstring keyname;
  std::wstring displayname;
};

struct ModeSuggestion {
  int32_t mode = 0;
  int32_t softid = 0;
  int32_t localid = 0;
  std::wstring softname;
  uint32_t pid = 0;
};

struct ChatRoomInfo {
  std::wstring url;
  int32_t urltype = 0;
};

// The suite's tray service. `answer` and `info` are written only when the call succeeds.
class IYDustwatchRPC {
 public:
  virtual RpcResult NotifyBreakProcess(const BreakProcessInfo& info, int32_t& answer) = 0;
  virtual RpcResult NotifyCommonInfo(CommonInfo& info) = 0;
  virtual RpcResult NotifyBreakProcessEx(const BreakProcessInfoEx& info, int32_t& answer) = 0;
  virtual RpcResult NotifyModeSuggestion(const ModeSuggestion& info, int32_t& answer) = 0;
  virtual RpcResult NotifyChatRoomInfo(const ChatRoomInfo& info, int32_t& answer) = 0;

 protected:
  ~IYDustwatchRPC() = default;
};

class YDataExchange;

// Turns the operations of an interface into JSON requests, whatever carries them.
template <typename Interface>
class VrxPipeClientT;

template <>
class VrxPipeClientT<IYDustwatchRPC> : public IYDustwatchRPC {
 public:
  // As the host's configuration maps it. Worked out once.
  static const std::wstring& ServiceName();

  RpcResult NotifyBreakProcess(const BreakProcessInfo& info, int32_t& answer) override;
  RpcResult NotifyCommonInfo(CommonInfo& info) override;
  RpcResult NotifyBreakProcessEx(const BreakProcessInfoEx& info, int32_t& answer) override;
  RpcResult NotifyModeSuggestion(const ModeSuggestion& info, int32_t& answer) override;
  RpcResult NotifyChatRoomInfo(const ChatRoomInfo& info, int32_t& answer) override;

 protected:
  ~VrxPipeClientT() = default;

 private:
  virtual RpcResult Transmit(std::wstring_view method_path, std::string_view request,
                             std::string& reply) = 0;

  template <typename Record>
  RpcResult Invoke(const wchar_t* operation, const Record& record, YDataExchange& reply);
  template <typename Record>
  RpcResult InvokeForNumber(const wchar_t* operation, const Record& record, int32_t& answer);
};

// A client of `Interface` whose requests `Communication` carries.
template <typename Interface, typename Communication = VrxPipeClientCommunication>
class VrxIPCClientT final : public VrxPipeClientT<Interface> {
 private:
  RpcResult Transmit(std::wstring_view method_path, std::string_view request,
                     std::string& reply) override {
    return communication_.Call(method_path, request, reply);
  }

  Communication communication_{VrxPipeClientT<Interface>::ServiceName()};
};
