#include "suite/trash_util.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "common/files.h"
#include "common/paths.h"
#include "common/registry.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/win/critical_section.h"
#include "suite/launch/interactive_start.h"
#include "suite/launch/windows_launcher.h"
#include "suite/product_config.h"
#include "suite/tallyx_client.h"

namespace {

constexpr wchar_t kDataFileName[] = L"ytrashud.dat";
constexpr wchar_t kSourceSection[] = L"common";
constexpr wchar_t kSourceKey[] = L"pelmora_newnet_tab_source";

// ShellExecute answers an error code up to this value.
constexpr INT_PTR kLastShellError = 32;

void ReportStart(const std::wstring& command_line, StartResult result) {
  const YTallyxModule tallyx;
  ITallyxReport* report = tallyx.report();
  if (!report) return;
  report->SetTable(L"pelmora_createprocess_by_svc");
  report->AddQuery(Format(L"from=1&ver=0.3&errcode=%d", result).c_str());
  report->AddString(L"cmdline", command_line.c_str());
  report->Send(0);
}

}  // namespace

YTrashUtil& YTrashUtil::Instance() {
  static YTrashUtil instance;
  return instance;
}

YTrashUtil::YTrashUtil() { SetDataFilePath(FindDataFile(), /*create=*/true); }

int YTrashUtil::GetNetTabSource() const {
  if (data_file_.empty()) return 0;
  return static_cast<int>(GetPrivateProfileIntW(kSourceSection, kSourceKey, 0, data_file_.c_str()));
}

bool YTrashUtil::SetNetTabSource(int source) const {
  return !data_file_.empty() &&
         WritePrivateProfileStringW(kSourceSection, kSourceKey, std::to_wstring(source).c_str(),
                                    data_file_.c_str());
}

int YTrashUtil::OpenForumPage() const {
  if (OpenForumViaTray()) return kStarted;
  wchar_t program_files[MAX_PATH];
  if (!SHGetSpecialFolderPathW(nullptr, program_files, CSIDL_PROGRAM_FILES, FALSE)) {
    return kNoProgramFilesFolder;
  }
  const std::wstring address =
      gx::TransferDomain(gx::YPelmoraProductConfig::GetInstance(), GetSettings().forum_url);
  return StartAsInteractiveUser(
      AddTrailingSlash(program_files) + L"Internet Explorer\\iexplore.exe", address.c_str());
}

int YTrashUtil::StartAsInteractiveUser(const std::wstring& path, const wchar_t* arguments) const {
  const std::wstring command_line = MakeCommandLine(path, arguments);
  WindowsLauncher launcher;
  const StartResult result = StartForDesktopUser(launcher, command_line);
  ReportStart(command_line, result);
  return result;
}

std::wstring YTrashUtil::FindDataFile() {
  std::wstring beside_host = GetModuleFolder(nullptr) + kDataFileName;
  if (FileExists(beside_host)) return beside_host;
  return GetModuleFolder(GetThisModule()) + kDataFileName;
}

HRESULT YTrashUtil::CreateDataFile(const std::wstring& path) {
  if (path.find(L'\\') == path.npos) return E_INVALIDARG;
  const int error = SHCreateDirectoryExW(nullptr, GetParentFolder(path).c_str(), nullptr);
  if (error != ERROR_SUCCESS && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
    return HRESULT_FROM_WIN32(error);
  }
  const UniqueHandle file{CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
  return file ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

bool YTrashUtil::OpenForumViaTray() {
  const std::wstring path = GetTrayPath();
  if (path.empty()) return false;
  const std::wstring tray = L'"' + path + L'"';
  const std::wstring arguments = L"/aurl:" + GetSettings().forum_url;
  const HINSTANCE answer =
      ShellExecuteW(nullptr, L"open", tray.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(answer) > kLastShellError;
}

void YTrashUtil::SetDataFilePath(std::wstring path, bool create) {
  if (!create || PathFileExistsW(path.c_str()) || SUCCEEDED(CreateDataFile(path))) {
    data_file_ = std::move(path);
  }
}

std::wstring GetSuiteInstallFolder() {
  // Read on whichever thread opens the forum page first; until a read succeeds each call tries.
  static CriticalSection lock;
  static std::wstring known;
  const ScopedLock held{lock};
  YRegKey key;
  wchar_t folder[MAX_PATH];
  DWORD length = MAX_PATH;
  if (known.empty() &&
      key.Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Corvane\\AntiVirus",
               KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) &&
      RegQueryStringValue(key.get(), L"ProgramPath", length, folder) == ERROR_SUCCESS &&
      folder[0]) {
    known = AddTrailingSlash(folder);
  }
  return known;
}

std::wstring GetTrayPath() {
  const std::wstring folder = GetSuiteInstallFolder();
  return IsFullPath(folder) ? folder + L"vrxtray.exe" : L"";
}
