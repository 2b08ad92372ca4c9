#include "suite/pipe/pipe_lookup.h"

#include <windows.h>

#include <cstring>

#include "common/bytes.h"
#include "common/registry.h"
#include "common/service_naming.h"
#include "common/settings.h"
#include "suite/pipe/sp_config.h"

namespace {

using service_directory::Entry;
using service_directory::Key;
using service_directory::Table;

constexpr int kNotFound = -1;
constexpr size_t kLongestPipeName = 127;

const std::wstring& SectionName() {
  static const std::wstring name =
      L"Global\\" + DirectorySectionName(GetSPRootKeyPath(), GetBootTime());
  return name;
}

std::optional<Entry> FindEntry(const Table& table, const Key& key) {
  // Each is looked at in a copy: the directory's owner may be changing it.
  for (const Entry entry : table.entries) {  // NOLINT(performance-for-range-copy)
    if (BytesOf(entry) == BytesOf(Entry{})) break;
    if ((entry.flags & service_directory::kEntryStateBits) == service_directory::kEntryInUse &&
        std::memcmp(&entry.key, &key, sizeof(key.length) + key.length) == 0) {
      return entry;
    }
  }
  return std::nullopt;
}

}  // namespace

int FindPipeInDirectory(const std::wstring& service, std::wstring& pipe_path) {
  const Settings& settings = GetSettings();
  if (!settings.directory_key_mask || !settings.directory_value_mask) return kNotFound;
  const UniqueHandle mapping{OpenFileMappingW(FILE_MAP_READ, FALSE, SectionName().c_str())};
  if (!mapping) return kNotFound;
  const UniqueView view{MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sizeof(Table))};
  if (!view) return kNotFound;

  const auto entry = FindEntry(*static_cast<const Table*>(view.get()),
                               MakeDirectoryKey(service, *settings.directory_key_mask));
  if (!entry) return kNotFound;
  PipeId id;
  for (size_t i = 0; i < id.size(); ++i) {
    id[i] = entry->masked_pipe_id[i] ^ *settings.directory_value_mask;
  }
  pipe_path = kPipePrefix + FormatPipeId(id);
  return 0;
}

RpcResult FindPipeInRegistry(const std::wstring& service, std::wstring& pipe_path) {
  YRegKey key;
  if (!key.Open(HKEY_LOCAL_MACHINE, (GetSPRootKeyPath() + service).c_str(), kRead32BitView)) {
    return kPipeNoRegistryKey;
  }
  std::wstring name;
  DWORD type = REG_NONE;
  if (!key.QueryString(L"Name", name, &type) || type != REG_SZ || name.size() > kLongestPipeName) {
    return kPipeNoRegistryValue;
  }
  pipe_path = kPipePrefix + name;
  return kRpcOk;
}
