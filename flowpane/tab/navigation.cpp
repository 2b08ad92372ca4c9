// The requests that the host sends through Navigate.

#include "common/exception_barrier.h"
#include "common/text.h"
#include "flowpane/mode_names.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "pagehost/script_calls.h"

int YNetOptimizeTab::Navigate(IBundle* request, IBundle* reply, INavigateCallback* callback) {
  if (!request) return kNavigationRefused;
  const auto alive = KeepAlive();
  return CatchAll(kNavigationRefused, [&] {
    if (page_ready()) return HandleNavigate(*request);
    navigations_.Push(*request, reply, callback);
    return kNavigationQueued;
  });
}

int YNetOptimizeTab::HandleNavigate(IBundle& request) {
  const std::wstring_view function = ViewOf(request.GetString(kFunctionKey, L""));
  if (function == navigation::kShow) {
    HandleShowNavigation(request);
  } else if (function == navigation::kShowSpeed) {
    OnDownloadSpeed(request.GetDouble(navigation::kDownloadSpeedKey, 0.0));
  }
  return kNavigationDone;
}

void YNetOptimizeTab::HandleShowNavigation(IBundle& request) {
  usage_.navigation_source = request.GetInt(navigation::kSourceKey, 0);
  if (request.GetInt(navigation::kShowKey, 0) == 0) return;
  host_channel_.ShowTab();

  // The host's mode becomes the panel's, so that the header and the engine never part, but it is
  // the host's choice: neither reported nor refreshed. The page is told the mode that the engine
  // runs, not a word that it may not know.
  const std::wstring mode_word{ViewOf(request.GetString(navigation::kModeKey, L""))};
  const int program_id = request.GetInt(navigation::kProgramKey, 0);
  if (!mode_word.empty() && program_id != 0) {
    SetMode(ModeFromName(mode_word), RunSettings::Source::kHost);
    if (engine_) LiftCapsOnceListed(program_id);
    SqCallSetNetMode(vm(), ModeName(Mode()));
  }
  if (request.GetInt(navigation::kFromNetworkSpeedKey, 0) != 0) restore_ = false;
}
