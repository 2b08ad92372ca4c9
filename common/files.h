#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// No data file of the suite comes near this; a larger one is damage, and is not read into the host.
inline constexpr size_t kLargestDataFile = 64 * 1024 * 1024;

// True for a file, false for a folder.
bool FileExists(const std::wstring& path);

// The file's bytes; nothing when it cannot be read whole or is larger than `size_limit`.
std::optional<std::string> ReadWholeFile(const std::wstring& path,
                                         size_t size_limit = kLargestDataFile);

// The same, but a file that ends sooner than its size said gives the bytes that were there.
std::optional<std::string> ReadAvailableBytes(const std::wstring& path);

// Creates or replaces the file in one step: on failure an earlier file is left whole.
bool WriteWholeFile(const std::wstring& path, std::string_view bytes);
