#include "tests/support/stage.h"

#include <windows.h>
#include <shlobj.h>

#include <stdexcept>

#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/win/handles.h"

namespace test {
namespace {

void Require(bool done, const char* action, std::wstring_view path) {
  if (!done) throw std::runtime_error(std::string("cannot ") + action + " " + WideToUtf8(path));
}

std::wstring PathInNewFolder(std::wstring_view relative) {
  std::wstring path = StagePath(relative);
  SHCreateDirectoryExW(nullptr, GetParentFolder(path).c_str(), nullptr);
  return path;
}

}  // namespace

std::wstring StagePath(std::wstring_view relative) {
  return GetModuleFolder(nullptr).append(relative);
}

std::wstring WriteStageFile(std::wstring_view relative, std::string_view bytes) {
  std::wstring path = PathInNewFolder(relative);
  const UniqueHandle file{
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
  DWORD written = 0;
  Require(file && WriteFile(file.get(), bytes.data(), bytes.size(), &written, nullptr), "write",
          relative);
  return path;
}

std::string ReadStageFile(std::wstring_view relative) {
  auto bytes = ReadWholeFile(StagePath(relative));
  if (!bytes) {
    // The module may still have it open for writing, as it has its log.
    const std::wstring copy = CopyStageFile(relative, std::wstring{relative} + L".copy");
    bytes = ReadWholeFile(copy);
    DeleteFileW(copy.c_str());
  }
  Require(bytes.has_value(), "read", relative);
  return *bytes;
}

void DeleteStageFile(std::wstring_view relative) {
  Require(DeleteFileW(StagePath(relative).c_str()), "delete", relative);
}

std::wstring CopyStageFile(std::wstring_view from, std::wstring_view to) {
  std::wstring path = PathInNewFolder(to);
  Require(CopyFileW(StagePath(from).c_str(), path.c_str(), FALSE), "copy", from);
  return path;
}

std::wstring MoveStageFile(std::wstring_view from, std::wstring_view to) {
  std::wstring path = PathInNewFolder(to);
  Require(MoveFileExW(StagePath(from).c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING), "move",
          from);
  return path;
}

void WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
  const std::wstring path = StagePath(L"data\\flowpane.ini");
  Require(WritePrivateProfileStringW(section, name, value, path.c_str()), "change", path);
}

}  // namespace test
