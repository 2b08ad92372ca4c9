#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// The invented programs that the stand-ins know. The staged data files use the same ids.
namespace sim {

inline constexpr int kKindOrdinary = 1;
inline constexpr int kKindGame = 2;
inline constexpr int kKindSystem = 18;

inline constexpr int kListClassOrdinary = 1;
inline constexpr int kListClassEssential = 2;  // The user must not end it.

struct CatalogProgram {
  std::wstring_view exe;  // In lower case.
  int softid = 0;         // 0, with an empty name, for a program that the suite does not know.
  std::wstring_view name = {};
  int kind = kKindOrdinary;
  int list_class = kListClassOrdinary;

  // What the demo runs: so many processes, each asking for these bytes per second.
  int processes = 1;
  uint32_t download = 0;
  uint32_t upload = 0;
};

inline constexpr int kGameId = 60100001;
inline constexpr int kDownloaderId = 60100002;
inline constexpr int kVideoPlayerId = 60100003;
inline constexpr int kBrowserId = 60100004;
inline constexpr int kCloudDriveId = 60100005;
inline constexpr int kMusicPlayerId = 60100006;
inline constexpr int kMessengerId = 60100007;
inline constexpr int kMeetingId = 60100008;
inline constexpr int kMailId = 60100009;

std::span<const CatalogProgram> Catalog();

// Fifty more that the suite knows, told apart only by a number: for filling the list.
std::span<const CatalogProgram> Crowd();

// The first of the catalog or the crowd that matches. Null when none does.
const CatalogProgram* FindCatalogProgram(const std::function<bool(const CatalogProgram&)>& matches);

// By the file name of a path, in any case.
const CatalogProgram* FindCatalogProgram(std::wstring_view path);

}  // namespace sim
