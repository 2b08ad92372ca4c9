#include "tgwin/lists/scroll_dialog.h"

#include <gmock/gmock.h>

#include "tests/tgwin/lists/list_host.h"
#include "tgwin/lists/list_item.h"

namespace {

using test::Rows;
using testing::ElementsAre;

class ScrollDialog : public testing::Test {
 protected:
  static std::string Markup(const std::string& height, const std::string& children) {
    return "<scrolldlg id='1' pos='20,150,120,250' height='" + height + "'>" + children +
           "</scrolldlg>";
  }

  CTGScrollDlg& dialog() { return host_.Find<CTGScrollDlg>(1); }
  CTgListItem& Row(int index) { return host_.Find<CTgListItem>(100 + index); }

  test::ListHost host_;
};

TEST_F(ScrollDialog, StacksAndScrollsInTheHostsCoordinates) {
  host_.Build(
      Markup("300", "<probe id='2' pos='0,0,-0,30'/>" + Rows(4, 60, "<probe pos='5,5,-5,-5'/>")));
  EXPECT_EQ(dialog().scroll_bar()->GetRect(), (RECT{109, 150, 120, 250}));
  EXPECT_EQ(host_.Find(2).GetRect(), (RECT{20, 150, 120, 180}));
  EXPECT_EQ(Row(1).GetRect(), (RECT{20, 240, 120, 300}));
  EXPECT_EQ(Row(1).children().front()->GetRect(), (RECT{5, 5, 95, 55}));
  EXPECT_EQ(Row(2).children().front()->GetRect(), RECT{});

  const auto top = [this] { return host_.Find(2).GetRect().top; };
  EXPECT_EQ(test::TurnWheel(dialog(), -119), 0);
  host_.SendMouse(WM_MOUSEWHEEL, {30, 160}, MAKEWPARAM(0, -120));
  EXPECT_EQ(top(), 85);
  EXPECT_EQ(Row(2).children().front()->GetRect(), (RECT{5, 5, 95, 55}));
  dialog().ScrollToY(Row(1).GetRect().top, true);
  EXPECT_EQ(Row(1).GetRect().top, 150);

  host_.SendMouse(WM_LBUTTONDOWN, {115, 249});
  EXPECT_EQ(top(), 150 - dialog().scroll_bar()->position());
  EXPECT_EQ(dialog().scroll_bar()->thumb().bottom, 249);

  for (const char* height : {"100", "tall"}) {
    EXPECT_EQ(dialog().SetAttribute("height", height, false), 1);
    dialog().UpdateLayout(false);
    EXPECT_EQ(test::TurnWheel(dialog(), -120), 0);
    EXPECT_EQ(top(), 150);
  }
}

TEST_F(ScrollDialog, AReloadEndsWithOneLiveBar) {
  host_.Build(Markup("300", Rows(5, 60)));
  dialog().ScrollBy(-50);
  test::LoadMarkup(dialog(), Markup("400", Rows(2, 200)));
  host_.root().Relayout();
  ASSERT_EQ(dialog().children().size(), 3u);
  EXPECT_EQ(dialog().children().back().get(), dialog().scroll_bar());
  EXPECT_EQ(test::TurnWheel(dialog(), -120), 1);
  EXPECT_EQ(Row(0).GetRect().top, 35);

  dialog().RemoveChild(dialog().scroll_bar(), true);
  EXPECT_EQ(dialog().scroll_bar(), nullptr);
  dialog().ScrollBy(-50);
  EXPECT_EQ(Row(0).GetRect().top, 150);
  test::LoadMarkup(dialog(), Markup("400", ""));
  dialog().SendMessage(WM_DESTROY);
  test::LoadMarkup(dialog(), Markup("400", ""));
  EXPECT_THAT(dialog().children(),
              ElementsAre(testing::Pointee(testing::Property(&CTgWindow::destroyed, false))));
}

TEST_F(ScrollDialog, ARowReportsWithoutAListAndRedrawsAtItsPlace) {
  host_.Build(Markup("300", Rows(2, 60, "<probe id='5' pos='5,5,15,15'/>")));
  host_.SendMouse(WM_LBUTTONDOWN, {30, 220});
  EXPECT_THAT(host_.TakeListNotices(), ElementsAre("0 102 -1  101 listitem 5 probe 0 0"));
  EXPECT_THAT(host_.TakeRedraws(), ElementsAre(RECT{25, 215, 35, 225}));
}

TEST_F(ScrollDialog, PaintsItsChildrenWithinItsEdges) {
  const auto color = [](char symbol) { return "crbg='" + test::MarkupColorOf(symbol) + "'"; };
  host_.Build("<dlg pos='0,0,50,50' " + color('d') + "/>" +
              "<scrolldlg id='1' pos='10,10,40,40' height='90'><text pos='0,0,20,20' " +
              color('a') + "/><listitem height='90'><text pos='0,10,10,90' " + color('x') +
              "/></listitem></scrolldlg>");
  dialog().scroll_bar()->SetAttribute("color_bar", "FF" + test::MarkupColorOf('s'), false);
  dialog().ScrollBy(-10);
  test::Canvas canvas{50, 50};
  host_.root().Paint(canvas.dc(), nullptr);
  EXPECT_THAT(canvas.Read(10), ElementsAre("ddddd", "daasd", "dddsd", "dxddd", "ddddd"));
}

TEST_F(ScrollDialog, ABufferedRowIsBlendedIntoItsPlace) {
  test::AddStyles("<class name='veil' crbg='FFFFFF' bggdiplus='1' alphabg='128'/>");
  host_.Build(Markup("300", "<listitem id='100' height='20' class='veil'/>"));
  test::Canvas canvas{200, 300};
  const UniqueRegion clip{CreateRectRgn(0, 160, 50, 300)};
  Row(0).PaintBuffered(canvas.dc(), clip.get());
  EXPECT_EQ(test::BoundsOfInk(canvas), (RECT{20, 160, 50, 170}));
  EXPECT_NEAR(canvas.GetPixel(30, 165) & 0xFF, 128, 2);
}

}  // namespace
