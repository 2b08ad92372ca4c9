#include "netengine/network/net_user_store.h"

#include "common/ini_file.h"
#include "common/paths.h"
#include "common/text.h"

namespace {

constexpr DWORD kGatewayTimeoutMs = 300;

constexpr wchar_t kDownloadSection[] = L"download_limit";
constexpr wchar_t kUploadSection[] = L"upload_limit";
constexpr wchar_t kSpeedSection[] = L"speed";
constexpr wchar_t kIpSuffix[] = L"_ip";
constexpr wchar_t kIspSuffix[] = L"_isp";
constexpr wchar_t kLastSaveSection[] = L"pre";
constexpr wchar_t kLastNetworkKey[] = L"key";

std::wstring FilePath() { return GetModuleFolder(nullptr) + L"data\\netuser.ini"; }

// As much as can be read.
YIniFile ReadStoreFile() {
  YIniFile file;
  file.Load(FilePath(), YIniFile::Encoding::kAnsi);
  return file;
}

void ReadCaps(const YIniFile& file, const wchar_t* section,
              std::map<std::wstring, uint32_t>& caps) {
  const auto found = file.sections().find(section);
  if (found == file.sections().end()) return;
  for (const auto& [path, text] : found->second) {
    if (const int cap = file.GetInt(section, path)) caps[path] = static_cast<uint32_t>(cap);
  }
}

void WriteCaps(YIniFile& file, const wchar_t* section,
               const std::map<std::wstring, uint32_t>& caps) {
  for (const auto& [path, cap] : caps) file.SetInt(section, path, static_cast<int>(cap));
}

SavedLine ReadLineOf(const YIniFile& file, const std::wstring& network) {
  return {.speed = static_cast<uint32_t>(file.GetInt(kSpeedSection, network)),
          .ip = file.GetString(kSpeedSection, network + kIpSuffix),
          .isp = file.GetString(kSpeedSection, network + kIspSuffix)};
}

// A network without a speed of its own borrows that of the last save.
SavedLine ChooseLine(const YIniFile& file, const std::wstring& network) {
  SavedLine line = ReadLineOf(file, network);
  if (line.speed) return line;
  const std::wstring& last_network = file.GetString(kLastSaveSection, kLastNetworkKey);
  if (!last_network.empty()) line = ReadLineOf(file, last_network);
  line.changed = !last_network.empty() || file.sections().contains(kSpeedSection);
  return line;
}

// A line that was never measured is not written: under this network's key, or as the last network,
// it would make the next start take the network for a new one, and never measure it by itself.
void WriteLine(YIniFile& file, const std::wstring& network, const SavedLine& line) {
  if (line.speed == 0) return;
  file.SetInt(kSpeedSection, network, static_cast<int>(line.speed));
  file.SetString(kSpeedSection, network + kIpSuffix, line.ip);
  file.SetString(kSpeedSection, network + kIspSuffix, line.isp);
  file.SetString(kLastSaveSection, kLastNetworkKey, network);
}

}  // namespace

void YNetUserStore::Load() {
  const ScopedLock file_lock{file_lock_};
  gateway_query_.Start();
  const YIniFile file = ReadStoreFile();
  const std::wstring network = NetworkKey();

  const ScopedLock lock{lock_};
  ReadCaps(file, kDownloadSection, download_caps_);
  ReadCaps(file, kUploadSection, upload_caps_);
  line_ = ChooseLine(file, network);
}

bool YNetUserStore::Save() {
  const ScopedLock file_lock{file_lock_};
  gateway_query_.Start();
  YIniFile file = ReadStoreFile();
  const std::wstring network = NetworkKey();
  {
    const ScopedLock lock{lock_};
    WriteCaps(file, kDownloadSection, download_caps_);
    WriteCaps(file, kUploadSection, upload_caps_);
    WriteLine(file, network, line_);
  }
  return file.Save(FilePath());
}

std::wstring YNetUserStore::NetworkKey() const {
  const ScopedLock file_lock{file_lock_};
  const NetworkIdentity network = gateway_query_.Result(kGatewayTimeoutMs);
  return network.gateway + L'_' + network.dhcp_domain;
}

SavedLine YNetUserStore::line() const {
  const ScopedLock lock{lock_};
  return line_;
}

uint32_t YNetUserStore::speed() const {
  const ScopedLock lock{lock_};
  return line_.speed;
}

void YNetUserStore::SetLine(SavedLine line) {
  const ScopedLock lock{lock_};
  line_ = std::move(line);
}

void YNetUserStore::SetDownloadLimit(std::wstring_view image_path, uint32_t bytes_per_second) {
  const ScopedLock lock{lock_};
  download_caps_[ToLower(image_path)] = bytes_per_second;
}

void YNetUserStore::SetUploadLimit(std::wstring_view image_path, uint32_t bytes_per_second) {
  const ScopedLock lock{lock_};
  upload_caps_[ToLower(image_path)] = bytes_per_second;
}

void YNetUserStore::EraseDownloadLimit(std::wstring_view image_path) {
  const ScopedLock lock{lock_};
  download_caps_.erase(ToLower(image_path));
}

void YNetUserStore::EraseUploadLimit(std::wstring_view image_path) {
  const ScopedLock lock{lock_};
  upload_caps_.erase(ToLower(image_path));
}
