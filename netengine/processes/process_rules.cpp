#include "netengine/processes/process_rules.h"

#include <algorithm>
#include <span>

#include "common/paths.h"
#include "netengine/soft_info.h"

namespace {

constexpr int kSystemSoftids[] = {77000153, 77000212, 77000091, 77000069};
constexpr int kOtherSoftids[] = {0, kUnknownId, 70000727};
constexpr int kNeverKillableSoftid = 60002780;
constexpr int kAlwaysKillableSoftids[] = {
    60000096, 60000104, 60000130, 60000402, 60000419, 60001081, 60001082, 60001083,
    60001364, 60001372, 60001448, 60001518, 60001540, 60002807, 60003006, 60005303,
    60005695, 60025942, 60037746, 60037925, 60039381, 60040548, 60045286, 60047348,
    60047501, 60047601, 60047648, 60047824, 60047859, 60047942, 60048023, 60048079,
    60048173, 60048257, 61000010, 70000981, 70001049, 60000234};

constexpr int kSystemRowStateKind = 3;

bool IsAmong(int id, std::span<const int> ids) { return std::ranges::find(ids, id) != ids.end(); }

}  // namespace

int ResolveSoftid(const YSoftIdentity& identity) {
  if (identity.kind == kKindSystem || IsAmong(identity.softid, kSystemSoftids)) {
    return kSystemSoftwareId;
  }
  if (identity.name.empty() || IsAmong(identity.softid, kOtherSoftids)) return kOtherSoftwareId;
  return identity.softid;
}

void AssignProgramIds(YProcessRow& row, const YNetModeDatabase& database) {
  row.local_id = row.identity.softid = ResolveSoftid(row.identity);
  if (row.local_id != kOtherSoftwareId) return;
  if (const YModeSoft* game = database.FindGameByProcess(GetFileNamePart(row.image_path))) {
    row.local_id = game->local_id;
  }
}

bool IsKillable(const YProcessRow& row, uint32_t host_pid) {
  const YSoftIdentity& identity = row.identity;
  if (IsAmong(identity.softid, kAlwaysKillableSoftids)) return true;
  return row.pid != host_pid && identity.kind != kKindSystem &&
         identity.list_class != kListClassEssential && identity.softid != kNeverKillableSoftid;
}

YProcessRow MakeSystemRow() {
  YProcessRow row;
  row.pid = kSystemPid;
  row.image_path = row.identity.process_name = L"system";
  row.local_id = row.identity.softid = kSystemSoftwareId;
  row.identity.kind = kKindSystem;
  row.identity.state_kind = kSystemRowStateKind;
  row.identity.list_class = kListClassEssential;
  return row;
}
