#pragma once

#include <windows.h>

#include <string>

// Where libraries and programs are looked for. The host is a security product: whatever the system
// would look for in the current folder or along PATH can be planted there by anyone, so a name is
// never handed to the system's own search.

// Maps the file for its resources alone: none of its code runs.
inline constexpr DWORD kResourcesOnly = LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE;

// How far the system's loader can be held to the folders that it is given. Windows 8 and later,
// and Windows 7 with its loader update, restrict it (LOAD_LIBRARY_SEARCH_*, which come with
// AddDllDirectory). Before that, only LOAD_WITH_ALTERED_SEARCH_PATH is left, which looks for a
// library's imports beside it, in the system folders, and then in the current folder and along
// PATH.
enum class LoaderSearch { kRestricted, kAltered };

// Asks the system once, and remembers.
LoaderSearch GetLoaderSearch();

// Loads the library at that path, which must be full: an empty or relative folder in front of the
// name loads nothing, with ERROR_MOD_NOT_FOUND. What the library itself imports is looked for
// beside it, beside the host and in the system folder (see LoaderSearch for the systems that look
// further). `flags` are LoadLibraryExW's, such as kResourcesOnly.
HMODULE LoadLibraryAt(const std::wstring& path, DWORD flags = 0,
                      LoaderSearch search = GetLoaderSearch());

// The last step of a search that ends with a name (or a path relative to no folder in particular):
// the host's folder, then the system folder. Where the system cannot restrict its search, only the
// host's folder.
HMODULE LoadLibraryByName(const std::wstring& name, DWORD flags = 0,
                          LoaderSearch search = GetLoaderSearch());

// A library of Windows, from the system folder only, such as L"msimg32.dll".
HMODULE LoadSystemLibrary(const wchar_t* name, LoaderSearch search = GetLoaderSearch());
