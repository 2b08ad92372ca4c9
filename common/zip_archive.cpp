#include "common/zip_archive.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include <unzip.h>

#include <crypt.h>
#include <iowin32.h>

#include "common/text.h"

namespace {

constexpr int kNoEntry = -1;
constexpr size_t kLongestName = MAX_PATH;  // In UTF-16 units.
constexpr size_t kMostBytesPerUnit = 3;
constexpr unsigned kEncryptedFlag = 0x1;
constexpr unsigned kStreamedFlag = 0x8;

std::wstring ConfineName(std::wstring_view name) {
  for (;;) {
    std::wstring plain{name};
    std::replace(plain.begin(), plain.end(), L'\\', L'/');
    if (plain.size() >= 2 && plain[1] == L':') {
      name.remove_prefix(2);
    } else if (plain.starts_with(L'/')) {
      name.remove_prefix(1);
    } else if (const size_t up = (L'/' + plain + L'/').find(L"/../"); up != plain.npos) {
      name.remove_prefix(up + wcslen(L".."));
    } else {
      return std::wstring{name};
    }
  }
}

uint32_t EntryAttributes(const unz_file_info64& header) {
  enum Host : unsigned { kMsDos = 0, kMacintosh = 7, kNtfs = 11, kVfat = 14 };
  const unsigned host = header.version >> 8;
  if (host == kMsDos || host == kMacintosh || host == kNtfs || host == kVfat) {
    return header.external_fa &
           (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE);
  }
  constexpr unsigned kUnixDirectory = 0x4000;
  constexpr unsigned kUnixOwnerWrite = 0x80;
  const unsigned mode = header.external_fa >> 16;
  return FILE_ATTRIBUTE_ARCHIVE | (mode & kUnixDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0) |
         (mode & kUnixOwnerWrite ? 0 : FILE_ATTRIBUTE_READONLY);
}

// minizip decrypts with any password. An encrypted entry begins with twelve bytes whose last is
// known in advance, and that tells all but one in 256 wrong passwords from damage.
bool PasswordFits(unzFile file, const unz_file_info64& header, const std::string& password) {
  unsigned char preamble[12];
  if (unzOpenCurrentFile2(file, nullptr, nullptr, /*raw=*/1) != UNZ_OK) return false;
  const int length = unzReadCurrentFile(file, preamble, sizeof(preamble));
  unzCloseCurrentFile(file);
  if (length != sizeof(preamble)) return false;

  const auto* table = reinterpret_cast<const unsigned long*>(get_crc_table());
  unsigned long keys[3];
  init_keys(password.c_str(), keys, table);
  for (unsigned char& byte : preamble) zdecode(keys, table, byte);
  const auto expected = header.flag & kStreamedFlag ? header.dosDate >> 8 : header.crc >> 24;
  return preamble[sizeof(preamble) - 1] == static_cast<unsigned char>(expected);
}

}  // namespace

struct ZipArchive {
  bool MoveTo(int index) {
    CloseEntry();
    if (position == kNoEntry || index < position) {
      position = unzGoToFirstFile(file.get()) == UNZ_OK ? 0 : kNoEntry;
    }
    while (position != kNoEntry && position < index) {
      position = unzGoToNextFile(file.get()) == UNZ_OK ? position + 1 : kNoEntry;
    }
    return position == index;
  }

  ZipResult OpenEntry(int index) {
    unz_file_info64 header{};
    if (!MoveTo(index) || unzGetCurrentFileInfo64(file.get(), &header, nullptr, 0, nullptr, 0,
                                                  nullptr, 0) != UNZ_OK) {
      return kZipUnreadableEntry;
    }
    const bool encrypted = header.flag & kEncryptedFlag;
    if (encrypted && !(password && PasswordFits(file.get(), header, *password))) {
      return kZipWrongPassword;
    }
    if (unzOpenCurrentFilePassword(file.get(), encrypted ? password->c_str() : nullptr) != UNZ_OK) {
      return kZipDecompressionFailed;
    }
    open_entry = index;
    return kZipOk;
  }

  // False when the entry was read to its end and its checksum is wrong.
  bool CloseEntry() {
    return std::exchange(open_entry, kNoEntry) == kNoEntry ||
           unzCloseCurrentFile(file.get()) == UNZ_OK;
  }

  UniqueResource<unzFile, unzClose> file;
  std::optional<std::string> password;
  int entry_count = 0;
  int position = kNoEntry;
  int open_entry = kNoEntry;
};

ZipArchive* ZipArchiveOpen(const std::wstring& path, const char* password) {
  zlib_filefunc64_def wide_paths;
  fill_win32_filefunc64W(&wide_paths);
  auto archive = std::make_unique<ZipArchive>();
  archive->file.reset(unzOpen2_64(path.c_str(), &wide_paths));
  unz_global_info64 summary{};
  if (!archive->file || unzGetGlobalInfo64(archive->file.get(), &summary) != UNZ_OK ||
      summary.number_entry > INT_MAX) {
    return nullptr;
  }
  archive->entry_count = static_cast<int>(summary.number_entry);
  if (password) archive->password = password;
  return archive.release();
}

ZipResult ZipArchiveGetItem(ZipArchive* archive, ZipEntry& entry, int index) {
  if (!archive || index < kZipEntryCount || index >= archive->entry_count) return kZipBadArgument;
  entry = {};
  if (index == kZipEntryCount) {
    entry.index = archive->entry_count;
    return kZipOk;
  }

  unz_file_info64 header{};
  char name[kLongestName * kMostBytesPerUnit + 1] = {};
  if (!archive->MoveTo(index) ||
      unzGetCurrentFileInfo64(archive->file.get(), &header, name, sizeof(name) - 1, nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    return kZipUnreadableEntry;
  }
  entry = {index, ConfineName(Utf8ToWide(name).substr(0, kLongestName)), EntryAttributes(header),
           header.compressed_size, header.uncompressed_size};
  return kZipOk;
}

ZipResult ZipArchiveExtract(ZipArchive* archive, int index, void* buffer, uint32_t size) {
  if (!archive || !buffer || size > INT_MAX || index < 0 || index >= archive->entry_count) {
    return kZipBadArgument;
  }
  if (archive->open_entry != index) {
    if (const ZipResult result = archive->OpenEntry(index); result != kZipOk) return result;
  }
  const int length = unzReadCurrentFile(archive->file.get(), buffer, size);
  const bool ended = unzeof(archive->file.get()) == 1;
  if (!ended && length == static_cast<int>(size)) return kZipMoreData;
  return archive->CloseEntry() && ended && length >= 0 ? kZipOk : kZipDecompressionFailed;
}

ZipResult ZipArchiveClose(ZipArchive* archive) {
  const std::unique_ptr<ZipArchive> owned{archive};
  return owned ? kZipOk : kZipBadArgument;
}
