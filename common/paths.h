#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The module that this code is linked into. Wherever a module is asked for, null means the host.
HMODULE GetThisModule();

// Empty on failure, or when the path does not fit in MAX_PATH.
std::wstring GetModuleFilePath(HMODULE module);

// The same without the limit: S_OK or E_FAIL.
HRESULT GetModuleFileNameLong(HMODULE module, std::wstring& path);

// With its trailing backslash.
std::wstring GetModuleFolder(HMODULE module);

// The suite's install folder with a trailing separator; empty when the suite is not installed.
std::wstring GetProductInstallPath();

// Up to and including the last '\', else the last '/', else empty.
std::wstring GetFolderPart(std::wstring_view path);

// What follows the last separator of either kind.
std::wstring GetFileNamePart(std::wstring_view path);

// "c:\a\b\" gives "c:\a"; a text without a backslash stays as it is.
std::wstring GetParentFolder(std::wstring_view path);

// Appends '\' unless the path ends in a separator of either kind.
std::wstring AddTrailingSlash(std::wstring path);

// Removes one.
std::wstring_view TrimTrailingBackslash(std::wstring_view path);

// A drive's path ("c:\x") or a network path ("\\server\x"). Neither a path on the current drive
// ("\x") nor one from a drive's current folder ("c:x") is.
bool IsFullPath(std::wstring_view path);
