#include "netengine/network/host_lookup.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>
#include <tuple>

#include "common/win/handles.h"

namespace {

constexpr DWORD kCancelTimeoutMs = 250;

using CancelFunction = INT(WSAAPI*)(HANDLE* lookup);

// All that the system reads and writes until it signals `done`.
struct Lookup {
  explicit Lookup(const std::wstring& name) : host(name) {}

  int Begin(bool in_background) {
    overlapped.hEvent = done.handle();
    return GetAddrInfoExW(host.c_str(), nullptr, NS_ALL, nullptr, &hints, addresses.put(), nullptr,
                          in_background ? &overlapped : nullptr, nullptr,
                          in_background ? &handle : nullptr);
  }

  static void FreeAddresses(ADDRINFOEXW* list) { FreeAddrInfoExW(list); }

  const std::wstring host;
  ADDRINFOEXW hints{};
  UniqueResource<ADDRINFOEXW*, FreeAddresses> addresses;
  YEvent done;
  OVERLAPPED overlapped{};
  HANDLE handle = nullptr;
};

}  // namespace

std::optional<bool> LookUpHost(const std::wstring& host, const YEvent& cancel) {
  const auto cancel_lookup =
      GetExport<CancelFunction>(GetModuleHandleW(L"ws2_32.dll"), "GetAddrInfoExCancel");
  auto lookup = std::make_unique<Lookup>(host);
  lookup->hints.ai_family = AF_INET;

  const int result = lookup->Begin(cancel_lookup && lookup->done.Create(/*manual_reset=*/true));
  if (result != WSA_IO_PENDING) return result == NO_ERROR;
  if (WaitForEitherEvent(lookup->done, cancel, INFINITE) == kFirstEvent) {
    return static_cast<bool>(lookup->addresses);
  }

  cancel_lookup(&lookup->handle);
  // A resolver that will not let go keeps the record, since it is still going to write there.
  if (!lookup->done.Wait(kCancelTimeoutMs)) std::ignore = lookup.release();
  return std::nullopt;
}
