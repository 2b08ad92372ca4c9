/*
 * Follows mode suggestions from the engine's callback through the panel to a simulated tray
 * server, which collects the requests. The ignore list is loaded first, because it decides which
 * programs are left out.
 */
#include "common/bytes.h"
#include "simulator/tray_server/tray_server.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/stage.h"

namespace test {
namespace {

using ModeSuggestions = PanelFixture;
using testing::HasSubstr;

TEST_F(ModeSuggestions, GoToTheTrayUnlessTheyAreUnwanted) {
  Lines requests;
  // The callback writes to requests by reference, so that list is declared first and outlives the
  // server.
  sim::TrayServer tray{PipeId{1}, [&](const std::string& request) {
                         requests.push_back(request);
                         return sim::TrayServer::Acknowledge(request);
                       }};
  tray.RegisterInDirectory(L"YDustwatchRPC");
  Open();

  WriteStageFile(L"data\\rcmdsil.ini",
                 BytesOfText(L"\xFEFF[common]\r\ncount=1\r\n[softs]\r\nsoft0=11\r\n"));
  YEvent loaded;
  YEvent changed;
  loaded.CreateNamed(nullptr, YIgnoreList::kLoadedEvent, false);
  changed.CreateNamed(nullptr, YIgnoreList::kChangedEvent, false);
  changed.Set();
  // Without this wait, the first suggestion could come before id 11 is on the ignore list.
  ASSERT_TRUE(loaded.Wait(kPatienceMs));

  YSoftInfo& program = engine.Add(7, {Process(70, 0), Process(71, 0)});
  program.second_id = 11;
  engine.callback->OnModeSuggestion(kModeVideo, program);
  program.second_id = 12;
  engine.callback->OnModeSuggestion(kModeGame, program);
  engine.callback->OnModeSuggestion(kModeVideo, program);
  program.processes.clear();
  engine.callback->OnModeSuggestion(kModeDownload, program);
  Close();  // Which waits for the suggestions to have gone out.
  // Four suggestions give exactly two requests, in this order. None names 11, which is ignored;
  // pid is that of the first process, 70 of 70 and 71, and 0 once there are none.
  EXPECT_THAT(
      requests,
      ElementsAre(HasSubstr(R"("localid":"7","mode":"4","pid":"70","softid":"12","softname":"P7")"),
                  HasSubstr(R"("mode":"3","pid":"0")")));
}

}  // namespace
}  // namespace test
