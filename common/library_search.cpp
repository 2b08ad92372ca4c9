#include "common/library_search.h"

#include <algorithm>

#include "common/paths.h"

namespace {

constexpr DWORD kMappingFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
constexpr DWORD kBesideItHostAndSystem = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                         LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                         LOAD_LIBRARY_SEARCH_SYSTEM32;
constexpr DWORD kHostAndSystem = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

HMODULE Refuse() {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// With a trailing backslash; empty when the system does not say.
std::wstring GetSystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return AddTrailingSlash(folder);
}

}  // namespace

// The function comes with the loader's restrictions.
LoaderSearch GetLoaderSearch() {
  static const LoaderSearch search =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr
          ? LoaderSearch::kRestricted
          : LoaderSearch::kAltered;
  return search;
}

HMODULE LoadLibraryAt(const std::wstring& path, DWORD flags, LoaderSearch search) {
  if (!IsFullPath(path)) return Refuse();
  // The loader takes a forward slash for part of a name.
  std::wstring native = path;
  std::ranges::replace(native, L'/', L'\\');
  if (!(flags & kMappingFlags)) {
    flags |= search == LoaderSearch::kRestricted ? kBesideItHostAndSystem
                                                 : LOAD_WITH_ALTERED_SEARCH_PATH;
  }
  return LoadLibraryExW(native.c_str(), nullptr, flags);
}

HMODULE LoadLibraryByName(const std::wstring& name, DWORD flags, LoaderSearch search) {
  if (name.empty() || IsSeparator(name[0]) || name.find(L':') != name.npos) return Refuse();
  const bool restricted = search == LoaderSearch::kRestricted;
  // The system would take a path with folders from the current one, and Wine at least does not
  // restrict its search for a file to map.
  const bool bare = name.find_first_of(L"\\/") == name.npos;
  if (bare && !(flags & kMappingFlags) && restricted) {
    return LoadLibraryExW(name.c_str(), nullptr, flags | kHostAndSystem);
  }
  HMODULE library = LoadLibraryAt(GetModuleFolder(nullptr) + name, flags, search);
  if (!library && restricted) library = LoadLibraryAt(GetSystemFolder() + name, flags, search);
  return library;
}

HMODULE LoadSystemLibrary(const wchar_t* name, LoaderSearch search) {
  if (search == LoaderSearch::kRestricted) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  return LoadLibraryAt(GetSystemFolder() + name, 0, search);
}
