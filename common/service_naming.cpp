#include "common/service_naming.h"

#include <windows.h>

#include <algorithm>
#include <bit>

#include "common/bytes.h"
#include "common/crc16.h"
#include "common/text.h"
#include "common/win/handles.h"

namespace {

template <typename Char>
Char LowerAscii(Char unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<Char>(unit - 'A' + 'a') : unit;
}

PipeId Digest(std::string_view bytes) {
  PipeId id{};
  if (bytes.size() < id.size()) {
    std::copy(bytes.begin(), bytes.end(), id.begin());
    return id;
  }
  std::array<uint16_t, 8> sums{};
  const size_t slice = bytes.size() / sums.size();
  for (size_t i = 0; i < sums.size(); ++i) {
    sums[i] = Crc16(bytes.substr(i * slice, i + 1 < sums.size() ? slice : bytes.npos));
  }
  return std::bit_cast<PipeId>(sums);
}

}  // namespace

std::wstring FormatPipeId(const PipeId& id) {
  const auto guid = std::bit_cast<GUID>(id);
  const auto& tail = guid.Data4;
  return Format(L"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2,
                guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}

uint64_t GetBootTime() {
  constexpr int kTimeOfDayInformation = 3;
  struct {
    uint64_t boot_time;
    std::byte rest[40];
  } answer{};
  static_assert(sizeof(answer) == 48);
  const auto query = GetExport<LONG(NTAPI*)(int, void*, ULONG, ULONG*)>(
      GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation");
  return query && query(kTimeOfDayInformation, &answer, sizeof(answer), nullptr) >= 0
             ? answer.boot_time
             : 0;
}

std::wstring DirectorySectionName(std::wstring_view root_key_path, uint64_t boot_time) {
  const auto words = std::bit_cast<std::array<uint16_t, 4>>(boot_time);
  std::wstring units{root_key_path};
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = LowerAscii(units[i]) ^ words[i % words.size()];
  }

  constexpr size_t kSuffixLength = 3;
  constexpr int kLetters = 26;
  std::wstring name = FormatPipeId(Digest(BytesOfText(units)));
  if (units.size() >= kSuffixLength) {
    for (size_t i = 0; i < kSuffixLength; ++i) {
      name += static_cast<wchar_t>(L'a' + units[i] % kLetters);
    }
  }
  return name;
}

service_directory::Key MakeDirectoryKey(std::wstring_view service, uint8_t key_mask) {
  std::string name;
  for (const wchar_t unit : service) name += LowerAscii(static_cast<char>(unit));
  const uint16_t crc = Crc16(name);
  const size_t stored = std::min(name.size(), service_directory::kLongestStoredName);

  service_directory::Key key{
      static_cast<uint8_t>(stored + sizeof(crc)), {LOBYTE(crc), HIBYTE(crc)}, {}};
  for (size_t i = 0; i < stored; ++i) key.masked_name[i] = name[i] ^ key_mask;
  return key;
}
