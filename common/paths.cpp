#include "common/paths.h"

#include "common/registry.h"

// Placed by the linker at the start of the image.
extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier)

HMODULE GetThisModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::wstring GetModuleFilePath(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return {path, length < MAX_PATH ? length : 0};
}

HRESULT GetModuleFileNameLong(HMODULE module, std::wstring& path) {
  constexpr DWORD kFirstCapacity = 256;
  constexpr DWORD kLongestPath = 32768;
  for (DWORD capacity = kFirstCapacity; capacity <= kLongestPath; capacity *= 2) {
    std::wstring buffer(capacity, L'\0');
    const DWORD length = GetModuleFileNameW(module, buffer.data(), capacity);
    if (length == 0) break;
    if (length < capacity - 1) {
      path.assign(buffer, 0, length);
      return S_OK;
    }
  }
  return E_FAIL;
}

std::wstring GetModuleFolder(HMODULE module) { return GetFolderPart(GetModuleFilePath(module)); }

std::wstring GetProductInstallPath() {
  YRegKey key;
  std::wstring folder;
  if (!key.Open(HKEY_LOCAL_MACHINE, L"software\\corvane\\antivirus", kRead32BitView) ||
      !key.QueryString(L"ProgramPath", folder) || folder.empty()) {
    return {};
  }
  return AddTrailingSlash(std::move(folder));
}

std::wstring GetFolderPart(std::wstring_view path) {
  size_t separator = path.rfind(L'\\');
  if (separator == path.npos) separator = path.rfind(L'/');
  return separator == path.npos ? std::wstring{} : std::wstring{path.substr(0, separator + 1)};
}

std::wstring GetFileNamePart(std::wstring_view path) {
  const size_t separator = path.find_last_of(L"\\/");
  return std::wstring{separator == path.npos ? path : path.substr(separator + 1)};
}

std::wstring GetParentFolder(std::wstring_view path) {
  path = TrimTrailingBackslash(path);
  return std::wstring{path.substr(0, path.rfind(L'\\'))};
}

std::wstring AddTrailingSlash(std::wstring path) {
  if (!path.ends_with(L'\\') && !path.ends_with(L'/')) path += L'\\';
  return path;
}

std::wstring_view TrimTrailingBackslash(std::wstring_view path) {
  if (path.ends_with(L'\\')) path.remove_suffix(1);
  return path;
}

bool IsFullPath(std::wstring_view path) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  const auto letter = [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
  };
  if (path.size() < 3) return false;
  const bool drive = letter(path[0]) && path[1] == L':' && separator(path[2]);
  const bool network = separator(path[0]) && separator(path[1]) && !separator(path[2]);
  return drive || network;
}
