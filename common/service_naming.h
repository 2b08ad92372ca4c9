#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/service_directory.h"

// How both the readers and the writer of the suite's service directory name things.

inline constexpr wchar_t kDefaultSpRootKeyPath[] = L"SOFTWARE\\Corvane\\ZELCommon\\SP_ROOT\\";
inline constexpr wchar_t kPipePrefix[] = L"\\\\.\\Pipe\\";

using PipeId = std::array<uint8_t, 16>;

// As a GUID in lower case, without braces.
std::wstring FormatPipeId(const PipeId& id);

// 0 when the system does not say.
uint64_t GetBootTime();

// The name of the directory's section, which stands in the global namespace.
std::wstring DirectorySectionName(std::wstring_view root_key_path, uint64_t boot_time);

service_directory::Key MakeDirectoryKey(std::wstring_view service, uint8_t key_mask);
