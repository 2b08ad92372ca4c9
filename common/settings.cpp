#include "common/settings.h"

#include <windows.h>

#include "common/paths.h"
#include "common/text.h"

namespace {

constexpr size_t kGamesDatabaseKeyLength = 38;
constexpr size_t kArchivePasswordLength = 13;
constexpr size_t kDetectorAccessKeyLength = 16;

constexpr wchar_t kDefaultForumUrl[] = L"http://bbs.corvane.example/forum-6412-1.html";

constexpr const wchar_t* kDefaultProbeHosts[] = {
    L"www.bing.com",       L"www.microsoft.com", L"www.apple.com",
    L"www.cloudflare.com", L"www.baidu.com",     L"www.qq.com",
};

constexpr const wchar_t* kDefaultSpeedTestUrls[] = {
    L"http://cachefly.cachefly.net/100mb.test",
    L"http://speedtest.tele2.net/100MB.zip",
    L"http://proof.ovh.net/files/100Mb.dat",
    L"http://ipv4.download.thinkbroadband.com/50MB.zip",
    L"http://speedtest.singapore.linode.com/100MB-singapore.bin",
    L"http://speedtest.tokyo2.linode.com/100MB-tokyo2.bin",
};

class SettingsFile {
 public:
  explicit SettingsFile(const std::wstring& path) : path_(path) {}

  std::wstring Text(const wchar_t* section, const wchar_t* name) const {
    constexpr DWORD kLongestValue = 2048;
    wchar_t value[kLongestValue];
    return {value,
            GetPrivateProfileStringW(section, name, L"", value, kLongestValue, path_.c_str())};
  }

  std::optional<uint8_t> KeyByte(const wchar_t* name) const {
    const std::wstring text = Text(L"keys", name);
    wchar_t* end = nullptr;
    const unsigned long value = wcstoul(text.c_str(), &end, 0);
    if (text.empty() || *end || value > UINT8_MAX) return std::nullopt;
    return static_cast<uint8_t>(value);
  }

  std::string KeyText(const wchar_t* name, size_t length) const {
    std::string key = WideToUtf8(Text(L"keys", name));
    if (key.size() != length) key.clear();
    return key;
  }

  // The values named 1, 2, 3 and so on, up to the first gap.
  template <size_t Count>
  std::vector<std::wstring> List(const wchar_t* section,
                                 const wchar_t* const (&defaults)[Count]) const {
    std::vector<std::wstring> values;
    for (;;) {
      std::wstring value = Text(section, std::to_wstring(values.size() + 1).c_str());
      if (value.empty()) break;
      values.push_back(std::move(value));
    }
    if (values.empty()) values.assign(defaults, defaults + Count);
    return values;
  }

 private:
  const std::wstring& path_;
};

}  // namespace

Settings LoadSettings(const std::wstring& path) {
  const SettingsFile file{path};
  Settings settings{
      .tmp_file_key = file.KeyByte(L"tmp_file_key"),
      .directory_key_mask = file.KeyByte(L"directory_key_mask"),
      .directory_value_mask = file.KeyByte(L"directory_value_mask"),
      .games_database_key = file.KeyText(L"games_database_key", kGamesDatabaseKeyLength),
      .archive_password = file.KeyText(L"archive_password", kArchivePasswordLength),
      .detector_access_key = file.KeyText(L"detector_access_key", kDetectorAccessKeyLength),
      .forum_url = file.Text(L"addresses", L"forum_url"),
      .probe_hosts = file.List(L"probe_hosts", kDefaultProbeHosts),
      .speed_test_urls = file.List(L"speed_test_urls", kDefaultSpeedTestUrls),
  };
  if (settings.forum_url.empty()) settings.forum_url = kDefaultForumUrl;
  return settings;
}

const Settings& GetSettings() {
  static const Settings settings =
      LoadSettings(GetModuleFolder(GetThisModule()) + L"data\\flowpane.ini");
  return settings;
}
