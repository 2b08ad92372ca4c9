#pragma once

#include <cstdint>

// 0, one of the codes below, or the error code that a service answered.
using RpcResult = uint32_t;

inline constexpr RpcResult kRpcOk = 0;

inline constexpr RpcResult kPipeMissing = 0xE00C0004;
inline constexpr RpcResult kPipeOpenFailed = 0xE00C0005;
inline constexpr RpcResult kPipeWriteFailed = 0xE00C0009;
inline constexpr RpcResult kPipeReadFailed = 0xE00C000B;
inline constexpr RpcResult kPipeMissingArgument = 0xE00C000D;
inline constexpr RpcResult kPipeEmptyReply = 0xE00C0010;
inline constexpr RpcResult kPipeNoRegistryKey = 0xE00C0012;
inline constexpr RpcResult kPipeOutOfMemory = 0xE00C001E;
inline constexpr RpcResult kPipeNoRegistryValue = 0xE00C001F;

inline constexpr RpcResult kExchangeNotJson = 0xE0070021;
inline constexpr RpcResult kExchangeNoNode = 0xE0070025;
inline constexpr RpcResult kExchangeNoMember = 0xE0070026;
inline constexpr RpcResult kExchangeNotString = 0xE0070027;
inline constexpr RpcResult kExchangeNotNumber = 0xE0070028;
inline constexpr RpcResult kExchangeNoMemberNames = 0xE007002A;
inline constexpr RpcResult kExchangeNoFrame = 0xE007002E;
