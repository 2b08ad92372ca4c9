#include "common/log.h"

#include <windows.h>

#include "common/host_product.h"
#include "common/paths.h"
#include "common/registry.h"
#include "common/text.h"
#include "common/win/critical_section.h"

namespace {

constexpr DWORD kLargestLogToContinue = 10 * 1024 * 1024;
constexpr size_t kRuleLength = 69;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Held from a line's beginning to its end. Innermost: nothing else is taken under it.
CriticalSection log_lock;

const wchar_t* SwitchKey(int product) {
  switch (product) {
    case kProductModuvant:
      return L"SOFTWARE\\Gearhaus\\Moduvant";
    case kProductYbasesrv:
      return L"SOFTWARE\\ybasesrv";
    case kProductSorrel:
      return L"SOFTWARE\\Sorrel\\Common";
    default:
      return L"Software\\Corvane\\antivirus\\sysopt";
  }
}

UniqueHandle OpenLogFile(const std::wstring& path) {
  const auto open = [&](DWORD access, DWORD disposition) {
    return UniqueHandle{CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)};
  };
  WIN32_FILE_ATTRIBUTE_DATA existing{};
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &existing) &&
      (existing.nFileSizeHigh || existing.nFileSizeLow > kLargestLogToContinue)) {
    open(GENERIC_WRITE, TRUNCATE_EXISTING);
  }
  return open(FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, OPEN_ALWAYS);
}

}  // namespace

const bool kLogSwitch = IsLogEnabled();

bool IsLogEnabled() {
  YRegKey key;
  return key.Create(HKEY_LOCAL_MACHINE, SwitchKey(GetHostProductId()), KEY_READ | KEY_WRITE) &&
         key.QueryDword(L"needWriteLog").value_or(0) != 0;
}

YLog& YLog::Begin() {
  static YLog log;
  log_lock.Enter();
  return log;
}

YLog::YLog() {
  const std::wstring folder = GetModuleFolder(nullptr);
  if (folder.empty()) return;
  file_ = OpenLogFile(folder + L"log\\flowpane.log");
  if (file_ && GetFileSize(file_.get(), nullptr) == 0) Append(kUtf8ByteOrderMark);
  Append(std::string(kRuleLength, '=').append(kLineEnd).append(kLineEnd));
}

void YLog::WritePrefix() {
  if (!file_ || line_started_) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  Append(WideToUtf8(Format(L"%04d-%02d-%02d %02d:%02d:%02d|~%04d| ", now.wYear, now.wMonth,
                           now.wDay, now.wHour, now.wMinute, now.wSecond, GetCurrentThreadId())));
  line_started_ = true;
}

void YLog::WriteText(std::wstring_view text) {
  WritePrefix();
  Append(WideToUtf8(text));
}

void YLog::WriteNumber(uint32_t number) { WriteText(std::to_wstring(number)); }

void YLog::EndLine() {
  Append(kLineEnd);
  line_started_ = false;
  log_lock.Leave();
}

void YLog::Append(std::string_view bytes) {
  if (!file_) return;
  DWORD written = 0;
  WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
