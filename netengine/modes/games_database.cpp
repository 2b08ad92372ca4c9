#include "netengine/modes/games_database.h"

#include <windows.h>

#include <memory>

#include <json/json.h>

#include "common/data_files.h"
#include "common/exception_barrier.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/win/handles.h"
#include "common/zip_archive.h"

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;

// Far more than the database needs, and far less than would exhaust a host thread's stack.
constexpr int kDeepestNesting = 100;

// The file that came by update takes the place of the one that came with the suite.
std::wstring ChooseDataFile(const wchar_t* updated, const wchar_t* shipped) {
  const std::wstring folder = GetModuleFolder(GetThisModule()) + L"data\\";
  return folder + (FileExists(folder + updated) ? updated : shipped);
}

bool CanOpenForWriting(const std::wstring& path) {
  const UniqueHandle file{CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  return static_cast<bool>(file);
}

// A file that is read-only or locked counts as unreadable.
std::optional<std::wstring> ReadXorDataFile(const std::wstring& path) {
  const std::string& key = GetSettings().games_database_key;
  if (key.empty() || !CanOpenForWriting(path)) return std::nullopt;
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  Descramble(*bytes, key);
  std::wstring text = Utf8ToWide(*bytes);
  if (text.starts_with(kByteOrderMark)) text.erase(0, 1);
  return text;
}

std::optional<std::wstring> ExtractText(ZipArchive* archive, const ZipEntry& entry) {
  if (entry.uncompressed_size > kLargestDataFile) return std::nullopt;
  const auto size = static_cast<uint32_t>(entry.uncompressed_size);
  std::string bytes(size, '\0');
  if (ZipArchiveExtract(archive, entry.index, bytes.data(), size) != kZipOk) return std::nullopt;
  return Utf8ToWide(bytes.c_str());
}

// The search ends at the first empty file.
std::optional<std::wstring> ReadGameListZip(std::wstring_view entry_name) {
  const std::string& password = GetSettings().archive_password;
  if (password.empty()) return std::nullopt;
  const UniqueZipArchive archive{
      ZipArchiveOpen(ChooseDataFile(L"gamemode_web.zip", L"gamemode.zip"), password.c_str())};
  ZipEntry count;
  if (ZipArchiveGetItem(archive.get(), count, kZipEntryCount) != kZipOk) return std::nullopt;

  for (int index = 0; index < count.index; ++index) {
    ZipEntry entry;
    if (ZipArchiveGetItem(archive.get(), entry, index) != kZipOk) continue;
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (entry.uncompressed_size == 0) break;
    if (entry.name == entry_name) return ExtractText(archive.get(), entry);
  }
  return std::nullopt;
}

bool ParseJson(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["allowTrailingCommas"] = false;
  builder["stackLimit"] = kDeepestNesting;
  const std::unique_ptr<Json::CharReader> reader{builder.newCharReader()};
  return CatchAll(
      false, [&] { return reader->parse(text.data(), text.data() + text.size(), &root, nullptr); });
}

int32_t IntOrZero(const Json::Value& value) {
  return value.isInt() && value.type() != Json::realValue ? value.asInt() : 0;
}

std::wstring TextOrEmpty(const Json::Value& value) {
  return value.isString() ? Utf8ToWide(value.asString()) : L"";
}

YGameInfo ReadGame(const Json::Value& game) {
  if (!game.isObject()) return {};
  return {.trash_id = IntOrZero(game["trashid"]),
          .display_name = TextOrEmpty(game["displayname"]),
          .processes = TextOrEmpty(game["process"]),
          .type = IntOrZero(game["type"])};
}

}  // namespace

std::optional<std::vector<YGameInfo>> ParseGameList(const std::wstring& text) {
  Json::Value root;
  if (!ParseJson(WideToUtf8(text), root)) return std::nullopt;
  std::vector<YGameInfo> games;
  if (root.isObject() && root["games"].isArray()) {
    for (const Json::Value& game : root["games"]) games.push_back(ReadGame(game));
  }
  return games;
}

std::optional<std::vector<YGameInfo>> ReadGameListText() {
  auto text = ReadXorDataFile(ChooseDataFile(L"gamesdb_dc_web.dat", L"gamesdb_dc.dat"));
  if (!text) text = ReadGameListZip(L"gamesdb_dc");
  return text ? ParseGameList(*text) : std::nullopt;
}
