#include "common/exception_barrier.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "pagehost/lm_api.h"
#include "sdk/main_tab.h"

extern "C" IMainTab* __cdecl GetYNetwebPanel() {
  return CatchAll(
      nullptr, []() -> IMainTab* { return LoadLmGui() == 0 ? YNetOptimizeTab::New() : nullptr; });
}
