/*
 * Supplies the simulator's made-up programs from two sources: a fixed table built at compile time,
 * and a numbered crowd generated on first use. Both are handed out as spans over static storage,
 * so callers may keep the pointers and must not free them. Lookups go through one predicate search
 * over both, and the lookup by path is a thin layer on top of it.
 */
#include "simulator/catalog/catalog.h"

#include <algorithm>
#include <string>

#include "common/paths.h"
#include "common/text.h"

namespace sim {
namespace {

constexpr uint32_t kKb = 1024;

// clang-format off
constexpr CatalogProgram kPrograms[] = {
    {.exe = L"starvale.exe", .softid = kGameId, .name = L"星谷远征", .kind = kKindGame,
     .download = 86 * kKb, .upload = 41 * kKb},
    {.exe = L"heronget.exe", .softid = kDownloaderId, .name = L"白鹭下载",
     .download = 1840 * kKb, .upload = 212 * kKb},
    {.exe = L"lumiplay.exe", .softid = kVideoPlayerId, .name = L"流萤影音",
     .download = 720 * kKb, .upload = 18 * kKb},
    {.exe = L"pinesurf.exe", .softid = kBrowserId, .name = L"松涛浏览器", .processes = 3,
     .download = 105 * kKb, .upload = 9 * kKb},
    {.exe = L"mistdrive.exe", .softid = kCloudDriveId, .name = L"晨雾云盘",
     .download = 24 * kKb, .upload = 460 * kKb},
    {.exe = L"reedtune.exe", .softid = kMusicPlayerId, .name = L"芦笛音乐",
     .download = 40 * kKb, .upload = 2 * kKb},
    {.exe = L"finchchat.exe", .softid = kMessengerId, .name = L"山雀聊天",
     .download = 6 * kKb, .upload = 3 * kKb},
    {.exe = L"farmeet.exe", .softid = kMeetingId,
     .name = L"远岫企业视频会议与协同办公平台专业版", .download = 150 * kKb, .upload = 128 * kKb},
    {.exe = L"dovepost.exe", .softid = kMailId, .name = L"雁书邮箱"},

    // Unknown to the suite. The first is a game that only the games database recognises.
    {.exe = L"tilequest.exe", .download = 12 * kKb, .upload = 5 * kKb},
    {.exe = L"syncagent.exe", .download = 33 * kKb, .upload = 14 * kKb},
    {.exe = L"feedpoll.exe", .download = 4 * kKb, .upload = 1 * kKb},

    // The system's own.
    {.exe = L"sysupdate.exe", .softid = 60100101, .name = L"系统更新", .kind = kKindSystem,
     .list_class = kListClassEssential, .download = 58 * kKb, .upload = 3 * kKb},
    {.exe = L"timesync.exe", .softid = 60100102, .name = L"时间同步", .kind = kKindSystem,
     .list_class = kListClassEssential, .download = 1 * kKb, .upload = 1 * kKb},
};
// clang-format on

struct NumberedPrograms {
  static constexpr int kCount = 50;
  static constexpr int kFirstId = 60200001;

  NumberedPrograms() {
    for (int i = 0; i < kCount; ++i) {
      // Unsigned to match %u. For i = 0 this gives crowd1.exe, softid 60200001, download 51 * 1024
      // and upload 1024; the last is crowd50.exe with softid 60200050.
      const uint32_t number = i + 1;
      exes[i] = Format(L"crowd%u.exe", number);
      names[i] = L"示例程序 " + std::to_wstring(number);
      programs[i] = {.exe = exes[i],
                     .softid = kFirstId + i,
                     .name = names[i],
                     .download = (kCount + number) * kKb,
                     .upload = number * kKb};
    }
  }

  // The entries in `programs` only view these strings, so neither array may change after
  // construction, and a copied object would still point into the original.
  std::wstring exes[kCount];
  std::wstring names[kCount];
  CatalogProgram programs[kCount];
};

}  // namespace

std::span<const CatalogProgram> Catalog() { return kPrograms; }

std::span<const CatalogProgram> Crowd() {
  // Built once, on the first call, and never copied out.
  static const NumberedPrograms crowd;
  return crowd.programs;
}

const CatalogProgram* FindCatalogProgram(
    const std::function<bool(const CatalogProgram&)>& matches) {
  // The fixed table comes first, so it wins if both match. Listing Crowd() here builds the crowd
  // even then.
  for (const std::span<const CatalogProgram> programs : {Catalog(), Crowd()}) {
    const auto found = std::ranges::find_if(programs, matches);
    if (found != programs.end()) return &*found;
  }
  return nullptr;
}

const CatalogProgram* FindCatalogProgram(std::wstring_view path) {
  // Only the searched name is lowered, so table names must be lower case to be found: StarVale.EXE
  // matches starvale.exe.
  const std::wstring exe = ToLower(GetFileNamePart(path));
  return FindCatalogProgram([&](const CatalogProgram& program) { return program.exe == exe; });
}

}  // namespace sim
