#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

SIZE SizeOf(test::ControlHost& host, int id) { return TgSizeOf(host.Find(id).GetRect()); }

TEST(WindowLayout, PlacesAControlInItsContainersInnerRectangle) {
  test::AddStyles("<class name='inset' x-margin='10' y-margin='5'/>");
  test::ControlHost host{{220, 110}};
  const std::pair<std::string, RECT> cases[] = {
      {"pos='0,0,-0,-0'", {0, 0, 200, 100}},
      {"pos='-30,4,-4,30'", {170, 4, 196, 30}},
      {"pos='10,10,w100,h20'", {10, 10, 110, 30}},
      {"pos='|-50,0,|50,-0'", {50, 0, 150, 100}},
      {"pos='w1,h2,h30,w40'", {1, 2, 30, 40}},
      {"pos='1,2,3,4,5'", {1, 2, 3, 4}},
      {"pos='-20,|10' width='9' height='9'", {180, 60, 180, 60}},
      {"pos='1,2,3' width='30' height='full'", {0, 0, 30, 100}},
      {"pos='1' width='full' height='7'", {0, 0, 200, 7}},
      {"width='auto' height='-5'", {0, 0, 0, 0}},
  };
  for (auto [attributes, expected] : cases) {
    host.Build("<dlg class='inset' pos='0,0,-0,-0'><text id='1' " + attributes + "/></dlg>");
    OffsetRect(&expected, 10, 5);
    EXPECT_EQ(host.Find(1).GetRect(), expected) << attributes;
  }
}

TEST(WindowLayout, APosSetLaterPlacesAtOnceAndAnEmptyOneChangesNothing) {
  test::ControlHost host;
  host.Build("<text id='1' width='5' height='5'/>");
  CTgWindow& text = host.Find(1);

  text.SetAttribute("pos", "1,2,30,40", /*loading=*/true);
  EXPECT_EQ(text.GetRect(), (RECT{0, 0, 5, 5}));
  EXPECT_EQ(text.SetAttribute("pos", "5,6,-0,-0", /*loading=*/false), 1);
  EXPECT_EQ(text.GetRect(), (RECT{5, 6, 200, 100}));

  EXPECT_EQ(text.SetAttribute("pos", "", /*loading=*/false), 1);
  host.root().Relayout();
  EXPECT_EQ(text.GetRect(), (RECT{5, 6, 200, 100}));
}

TEST(WindowLayout, ScalesOnlyBelowAContainerWithTheDpiFlag) {
  test::SimulateDpi(144);
  test::FakeResources resources;
  resources.AddPng(1, test::Enlarge({"ab"}, 10));
  test::AddSkins("<png name='pic' src='1'/>");
  const char markup[] = R"(<dlg pos='0,0,-0,-0'><text id='1' pos='10,10,w100,h20'/>
      <img id='2' skin='pic'/><imgex id='3' skin='pic'/><check id='4'/></dlg>)";
  test::ControlHost host;
  host.Build(markup);
  EXPECT_EQ(host.Find(1).GetRect(), (RECT{10, 10, 110, 30}));

  host.root().set_dpi_flag(true);
  host.Build(markup);
  EXPECT_EQ(host.Find(1).GetRect(), (RECT{15, 15, 165, 45}));
  EXPECT_EQ(SizeOf(host, 2), (SIZE{30, 15}));
  EXPECT_EQ(SizeOf(host, 3), (SIZE{20, 10}));
  EXPECT_EQ(SizeOf(host, 4), (SIZE{25, 19}));
}

TEST(WindowLayout, TextGivesTheSizeThatMarkupLeavesOpen) {
  test::AddStyles(R"(<class name='roomy' x-margin='4' y-margin='3'/>
      <class name='wrapped' textmode='10'/><class name='grows' hoverfont='0800'/>
      <class name='plus' gdipluscalctxt='1'/>)");
  test::ControlHost host{{60, 100}};
  host.Build(R"(<text id='1'>word</text><text id='2' class='roomy'>word</text>
      <text id='3' class='wrapped'>word word word word</text>
      <dlg font='0800' pos='0,0,-0,-0'><text id='4'>word</text></dlg>
      <dlg class='grows' pos='0,0,-0,-0'><text id='5'>word</text></dlg>
      <text id='6' class='plus'>word</text><text id='7' width='11' pos=''>word</text>)");
  const SIZE word = SizeOf(host, 1);
  ASSERT_GT(word.cx, 10);
  EXPECT_EQ(SizeOf(host, 2), (SIZE{word.cx + 8, word.cy + 6}));
  EXPECT_LE(SizeOf(host, 3).cx, 60);
  EXPECT_GE(SizeOf(host, 3).cy, 2 * word.cy);
  EXPECT_GT(SizeOf(host, 4).cy, word.cy);

  EXPECT_EQ(SizeOf(host, 5), word);
  host.Find(5).ModifyState(kTgHovered, 0);
  EXPECT_EQ(host.Find(5).QuerySize(), SizeOf(host, 4));

  // GDI+ leaves a little room at both ends.
  EXPECT_GT(SizeOf(host, 6).cx, word.cx);

  host.Find(1).SetInnerText(L"wordword");
  host.Find(7).SetInnerText(L"");
  EXPECT_EQ(SizeOf(host, 1), (SIZE{2 * word.cx, word.cy}));
  EXPECT_EQ(SizeOf(host, 7), (SIZE{11, 0}));
}

}  // namespace
