#include "common/files.h"

#include <windows.h>

#include "common/text.h"
#include "common/win/handles.h"

namespace {

bool WriteNewFile(const std::wstring& path, std::string_view bytes) {
  const UniqueHandle file{CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
  DWORD written = 0;
  return file &&
         WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

std::optional<std::string> ReadBytes(const std::wstring& path, size_t size_limit,
                                     bool allow_short) {
  const UniqueHandle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.get(), &size) || size.HighPart || size.LowPart > size_limit) {
    return std::nullopt;
  }
  std::string bytes(size.LowPart, '\0');
  DWORD total = 0;
  while (total < size.LowPart) {
    DWORD read = 0;
    if (!ReadFile(file.get(), &bytes[total], size.LowPart - total, &read, nullptr)) {
      return std::nullopt;
    }
    if (read == 0) break;
    total += read;
  }
  if (total < size.LowPart && !allow_short) return std::nullopt;
  bytes.resize(total);
  return bytes;
}

}  // namespace

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, size_t size_limit) {
  return ReadBytes(path, size_limit, /*allow_short=*/false);
}

std::optional<std::string> ReadAvailableBytes(const std::wstring& path) {
  return ReadBytes(path, kLargestDataFile, /*allow_short=*/true);
}

bool WriteWholeFile(const std::wstring& path, std::string_view bytes) {
  const std::wstring draft = Format(L"%s.%lu.new", path, GetCurrentThreadId());
  if (WriteNewFile(draft, bytes) &&
      MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  DeleteFileW(draft.c_str());
  return false;
}
