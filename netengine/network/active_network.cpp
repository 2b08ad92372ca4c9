#include "netengine/network/active_network.h"

#include <winsock2.h>
#include <iphlpapi.h>
#include <netlistmgr.h>

#include <iterator>
#include <optional>

#include "common/registry.h"
#include "common/scope_exit.h"
#include "common/text.h"
#include "common/win/com_ptr.h"
#include "common/windows_version.h"

namespace {

constexpr wchar_t kInterfacesKey[] =
    L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

// Everything that a COM enumerator yields.
template <typename Item, typename Enumerator>
std::vector<ComPtr<Item>> Drain(Enumerator& enumerator) {
  constexpr ULONG kItemsPerStep = 10;
  std::vector<ComPtr<Item>> items;
  for (;;) {
    items.reserve(items.size() + kItemsPerStep);
    Item* step[kItemsPerStep] = {};
    ULONG count = 0;
    if (FAILED(enumerator.Next(kItemsPerStep, step, &count))) return items;
    for (ULONG i = 0; i < count; ++i) items.emplace_back(step[i]);
    if (count < kItemsPerStep) return items;
  }
}

bool ReachesInternet(INetwork& network) {
  VARIANT_BOOL connected = VARIANT_FALSE;
  VARIANT_BOOL internet = VARIANT_FALSE;
  network.get_IsConnected(&connected);
  network.get_IsConnectedToInternet(&internet);
  return connected && internet;
}

// The adapter of the network's last connection.
std::optional<std::wstring> AdapterOf(INetwork& network) {
  ComPtr<IEnumNetworkConnections> enumerator;
  if (FAILED(network.GetNetworkConnections(enumerator.put())) || !enumerator) return std::nullopt;
  const auto connections = Drain<INetworkConnection>(*enumerator);
  GUID id{};
  wchar_t text[std::size(L"{00000000-0000-0000-0000-000000000000}")];
  if (connections.empty() || FAILED(connections.back()->GetAdapterId(&id)) ||
      !StringFromGUID2(id, text, std::ssize(text))) {
    return std::nullopt;
  }
  return text;
}

bool IsOperational(const IP_ADAPTER_INFO& adapter) {
  MIB_IFROW entry{};
  entry.dwIndex = adapter.Index;
  return GetIfEntry(&entry) == NO_ERROR && entry.dwOperStatus == IF_OPER_STATUS_OPERATIONAL &&
         entry.dwInOctets != 0;
}

// A string value, or the first string of a list of them. Empty when there is none.
std::wstring ReadFirstString(const YRegKey& key, const wchar_t* name) {
  const auto read = [&](wchar_t* buffer, DWORD& size) {
    return RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_SZ | RRF_RT_REG_MULTI_SZ, nullptr,
                        buffer, &size) == ERROR_SUCCESS;
  };
  DWORD size = 0;
  if (!read(nullptr, size)) return {};
  std::wstring strings(size / sizeof(wchar_t) + 1, L'\0');
  return read(strings.data(), size) ? strings.c_str() : L"";
}

}  // namespace

std::vector<std::wstring> ListInternetAdapters() {
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return {};
  const ScopeExit uninitialise{CoUninitialize};

  ComPtr<INetworkListManager> manager;
  ComPtr<IEnumNetworks> networks;
  if (FAILED(CoCreateInstance(__uuidof(NetworkListManager), nullptr, CLSCTX_ALL,
                              __uuidof(INetworkListManager), manager.put_void())) ||
      FAILED(manager->GetNetworks(NLM_ENUM_NETWORK_CONNECTED, networks.put())) || !networks) {
    return {};
  }
  std::vector<std::wstring> adapters;
  for (const auto& network : Drain<INetwork>(*networks)) {
    if (!ReachesInternet(*network)) continue;
    if (auto adapter = AdapterOf(*network)) adapters.push_back(std::move(*adapter));
  }
  return adapters;
}

std::vector<std::wstring> ListOperationalAdapters() {
  ULONG size = 0;
  if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return {};
  std::vector<IP_ADAPTER_INFO> list(size / sizeof(IP_ADAPTER_INFO) + 1);
  if (GetAdaptersInfo(list.data(), &size) != NO_ERROR) return {};

  std::vector<std::wstring> adapters;
  for (const IP_ADAPTER_INFO* adapter = list.data(); adapter; adapter = adapter->Next) {
    if (IsOperational(*adapter)) adapters.push_back(MultiByteToWide(adapter->AdapterName, CP_ACP));
  }
  return adapters;
}

NetworkIdentity ReadNetworkIdentity(const std::vector<std::wstring>& adapters) {
  for (const std::wstring& adapter : adapters) {
    YRegKey key;
    if (!key.Open(HKEY_LOCAL_MACHINE, (kInterfacesKey + adapter).c_str())) continue;
    std::wstring gateway = ReadFirstString(key, L"DhcpDefaultGateway");
    if (!gateway.empty()) return {std::move(gateway), ReadFirstString(key, L"DhcpDomain")};
  }
  return {};
}

NetworkIdentity FindActiveNetwork() {
  return ReadNetworkIdentity(GetWindowsVersionClass() >= kWindowsVista ? ListInternetAdapters()
                                                                       : ListOperationalAdapters());
}
