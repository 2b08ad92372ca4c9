#include "simulator/faults/hang.h"
#include "tests/flowpane/support/panel_fixture.h"
#include "tests/support/stage.h"

namespace test {
namespace {

// The video mode, which the panel shows when it has read the record.
constexpr char kRecord[] = R"({"count":0,"netmode":4})";

// Each of the suite's libraries that the panel calls while it is created, shown, hidden and
// destroyed, when it never answers.
class SuiteCalls : public PanelFixture {
 protected:
  SuiteCalls() { StoreRecord(kRecord); }

  static void Hang(const wchar_t* library) { SetEnvironmentVariableW(sim::kHangVariable, library); }

  // Answers the mode that the page is shown.
  std::string ShowAndHide() {
    Create();
    AwaitPages();
    ReleaseEngine();
    PageCalls();
    panel->Activate(true);
    const Lines shown = PageCalls();
    panel->Activate(false);
    const auto mode = std::ranges::find_if(
        shown, [](const std::string& call) { return call.starts_with("Cpp2SqSetNetMode("); });
    return mode == shown.end() ? "" : *mode;
  }
};

TEST_F(SuiteCalls, AReportLibraryThatNeverAnswersCostsOnlyTheReports) {
  Hang(L"ytallyx");
  EXPECT_EQ(ShowAndHide(), "Cpp2SqSetNetMode(video)");
  Call("CppSetNetMode(\"game\")");
  Close();
  EXPECT_EQ(StoredRecord(), R"({"count":0,"netmode":1})");
  EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(SuiteCalls, AnEventLibraryThatNeverAnswersCostsOnlyTheRecord) {
  Hang(L"plinq,yplinqn");
  EXPECT_EQ(ShowAndHide(), "Cpp2SqSetNetMode(internet)");
  Call("CppSetNetMode(\"game\")");
  Close();
  EXPECT_EQ(StoredRecord(), kRecord);

  // All of them, in order, by the time Destroy has returned.
  EXPECT_THAT(TakeReports(), ElementsAre(StartsWith("pelmora_newnetteb_source"),
                                         StartsWith("pelmora_newnetteb_limit"),
                                         StartsWith("pelmora_newnetteb_mode")));
}

// A float window that was not there when the panel was made may be there when it goes: what it
// keeps by then stays, under what the user set meanwhile.
TEST_F(SuiteCalls, AFloatWindowThatComesUpLateKeepsWhatItStores) {
  MoveStageFile(L"yplinqn.dll", L"away.dll");
  engine.Add(7, {Process(70, 0)});
  EXPECT_EQ(ShowAndHide(), "Cpp2SqSetNetMode(internet)");
  Call("CppSetNetMode(\"game\")");
  Call("SvgShowBNetLimitDlg(7, 0, 0, 0)");
  Evaluate(panel->tip(), "YNetDragLimitTip().Svg2CppSetNewUploadLimitSpeed(300)");

  MoveStageFile(L"away.dll", L"yplinqn.dll");
  StoreRecord(R"({"count":2,"netmode":4,"soft":[{"softid":7,"downspeed":70},)"
              R"({"softid":9,"downspeed":90}]})");
  Close();
  EXPECT_EQ(StoredRecord(),
            R"({"count":2,"netmode":1,"soft":[{"downspeed":70,"softid":7,"upspeed":300},)"
            R"({"downspeed":90,"softid":9,"upspeed":0}]})");
}

}  // namespace
}  // namespace test
