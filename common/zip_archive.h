#pragma once

#include <cstdint>
#include <string>

#include "common/win/unique_resource.h"

// Reads zip archives, password-protected ones too, into memory.

enum ZipResult : uint32_t {
  kZipOk = 0,
  kZipMoreData = 0x600,
  kZipUnreadableEntry = 0x700,
  kZipWrongPassword = 0x1000,
  kZipBadArgument = 0x10000,
  kZipDecompressionFailed = 0x5000000,
};

struct ZipEntry {
  int index = 0;
  std::wstring name;        // Relative, and never leading out of the folder it is put in.
  uint32_t attributes = 0;  // FILE_ATTRIBUTE_*
  uint64_t compressed_size = 0;
  uint64_t uncompressed_size = 0;  // What the archive claims: do not allocate on its word.
};

// Asks ZipArchiveGetItem for the number of entries, which it answers in `index`.
inline constexpr int kZipEntryCount = -1;

struct ZipArchive;

// Null when the file is missing or no zip archive. The password may be null.
[[nodiscard]] ZipArchive* ZipArchiveOpen(const std::wstring& path, const char* password);

ZipResult ZipArchiveGetItem(ZipArchive* archive, ZipEntry& entry, int index);

// Fills the buffer. After kZipMoreData, the next call with the same index goes on; kZipOk means
// that the entry has ended and its checksum is right.
ZipResult ZipArchiveExtract(ZipArchive* archive, int index, void* buffer, uint32_t size);

ZipResult ZipArchiveClose(ZipArchive* archive);

using UniqueZipArchive = UniqueResource<ZipArchive*, ZipArchiveClose>;
