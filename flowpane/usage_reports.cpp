#include "flowpane/usage_reports.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "common/host_product.h"
#include "common/serial_worker.h"
#include "netengine/network_mode.h"
#include "suite/tallyx_client.h"
#include "suite/trash_util.h"

namespace {

struct Field {
  const wchar_t* name;
  int value;
};

void SendReport(SerialWorker& sender, const wchar_t* table, std::initializer_list<Field> fields) {
  sender.Post([product = GetHostProductId(), table, fields = std::vector<Field>(fields)] {
    const YTallyxClientLoader client{product};
    ITallyxReport* report = client.report();
    if (!report) return;
    report->SetTable(table);
    for (const Field& field : fields) report->AddInt(field.name, field.value);
    report->Send(0);
  });
}

bool IsReportedByAnother(int stored_source) {
  constexpr int kOtherComponents[] = {3, 4};
  return std::ranges::count(kOtherComponents, stored_source) != 0;
}

}  // namespace

void YSendSourceReport(SerialWorker& sender, int source) {
  const YTrashUtil& suite = YTrashUtil::Instance();
  if (IsReportedByAnother(suite.GetNetTabSource())) {
    suite.SetNetTabSource(source);
    return;
  }
  SendReport(sender, L"pelmora_newnetteb_source", {{L"source", source}, {L"version", 3}});
}

void YSendTestReport(SerialWorker& sender, bool started_by_user) {
  SendReport(sender, L"pelmora_newnetteb_test", {{L"action", started_by_user}, {L"version", 1}});
}

void YSendModeReport(SerialWorker& sender, int first_mode, int last_mode) {
  SendReport(
      sender, L"pelmora_newnetteb_mode",
      {{L"firstmode", first_mode}, {L"lastmode", last_mode}, {L"action", 1}, {L"version", 1}});
}

void YSendCapReport(SerialWorker& sender, int bandwidth, bool tip_opened, bool cap_changed,
                    bool program_ended) {
  SendReport(sender, L"pelmora_newnetteb_limit",
             {{L"bandwidth", bandwidth},
              {L"limitaction", tip_opened},
              {L"action", cap_changed},
              {L"version", 2},
              {L"isshutclick", program_ended}});
}

int ReportModeCode(int mode) {
  constexpr int kCountedFromOne[] = {kModeInternet, kModeVideo, kModeGame, kModeDownload};
  const int* found = std::ranges::find(kCountedFromOne, mode);
  return found == std::end(kCountedFromOne) ? 0 : static_cast<int>(found - kCountedFromOne) + 1;
}

int ReportSourceCode(int navigation_source) {
  constexpr int kSinglyCountedNavigation = 5;
  constexpr int kOrdinarySource = 1;
  constexpr int kSinglyCountedSource = 2;
  return navigation_source == kSinglyCountedNavigation ? kSinglyCountedSource : kOrdinarySource;
}
