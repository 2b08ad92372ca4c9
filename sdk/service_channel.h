#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The request/reply channel to a service of the suite: four named objects, which the service makes.
//
// A client holds the mutex for the whole exchange. It writes the request into the view and sets the
// request event; the service writes the reply over it and sets the reply event, which the client
// resets.
namespace service_channel {

inline constexpr wchar_t kNetworkMonitor[] = L"zelnetm";

inline constexpr wchar_t kMutexPrefix[] = L"Global\\{A5F92A4A-C9AA-46ac-B9EE-F823C74B1788}";
inline constexpr wchar_t kRequestEventPrefix[] = L"Global\\{9D3AEB9C-776B-4c34-8E12-86CFB88DCD94}";
inline constexpr wchar_t kReplyEventPrefix[] = L"Global\\{233D2E1E-1ABB-4e0e-BD10-38D01DE26B9C}";
inline constexpr wchar_t kMappingPrefix[] = L"Global\\{34031B5D-FE74-481b-9F31-38A760DB4C00}";

inline std::wstring ObjectName(std::wstring_view prefix, std::wstring_view service) {
  return std::wstring(prefix).append(L"-").append(service);
}

inline constexpr uint32_t kLargestMessage = 4092;
inline constexpr uint32_t kReplyPresent = 0x8000'0000;

struct View {
  uint32_t length;  // Of the request; then of the reply, with kReplyPresent set.
  std::byte message[kLargestMessage];
};
static_assert(offsetof(View, message) == 4 && sizeof(View) == 4096);

}  // namespace service_channel
