#include "tgwin/containers/dialog.h"

#include <gmock/gmock.h>

#include "tests/support/resource_counts.h"
#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"

namespace {

using test::MarkupColorOf;
using test::Picture;
using testing::ElementsAre;

constexpr const char* kTags[] = {
    "dlg",      "text",       "button",    "img",          "imgbg",          "scrollimg",
    "progress", "progressex", "imgbtn",    "skinbtn",      "realwnd",        "realwnd2",
    "hr",       "check",      "icon",      "tabctrl",      "radio",          "customradio",
    "richtext", "link",       "memimage",  "storageimage", "storageimageex", "imgbtnsized",
    "imggray",  "imgex",      "imgrotale", "slider",       "dlgbtn",         "hicon"};

// Makes "probe" controls, which write down what they are told.
class ProbeCreator : public ITgControlCreator {
 public:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view tag) override {
    return tag == "probe" || tag == "text" ? std::make_unique<Probe>(log) : nullptr;
  }

  std::vector<std::string> log;

 private:
  class Probe : public CTgDialog {
   public:
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    const char* GetClassName() const override { return "probe"; }
    bool LoadChildren(const TiXmlElement* first) override {
      return !first || CTgDialog::LoadChildren(first);
    }
    void OnHostMessage(UINT, WPARAM, LPARAM) override { Note("host"); }
    TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
      if (message == WM_DESTROY) Note("destroy");
      if (message == WM_MOUSEMOVE) Note("move");
      if (message == WM_MOUSEWHEEL) Note("wheel");
      return CTgDialog::OnMessage(message, wparam, lparam);
    }

   private:
    void Note(const std::string& event) { log_.push_back(event + " " + std::to_string(id())); }

    std::vector<std::string>& log_;
  };
};

TEST(Dialog, KnowsItsOwnTagsBeforeTheCreatorsAndSkipsTheRest) {
  ProbeCreator creator;
  test::ControlHost host{{9, 9}, &creator};
  for (const char* tag : kTags) {
    const auto control = host.root().CreateChild(tag);
    ASSERT_NE(control, nullptr) << tag;
    EXPECT_STREQ(control->GetClassName(), tag);
  }

  host.Build(R"(<dlg><dlgbtn><probe id='1'/></dlgbtn></dlg><Text id='2'/><tab id='2'/>
      <tabctrl><tab><probe id='2'/><dlg><probe id='2'/></dlg></tab></tabctrl>)");
  EXPECT_EQ(host.Find(1).host(), host.window());
  EXPECT_EQ(host.root().FindChildById(2), nullptr);
}

TEST(Dialog, FindsADirectChildBeforeADeeperOneAndRemovesDirectOnesOnly) {
  ProbeCreator creator;
  test::ControlHost host{{9, 9}, &creator};
  host.Build(R"(<dlg id='1'><link id='2'/><probe id='3'/><probe id='4'/></dlg>
      <button id='2'/><probe id='5'/>)");
  CTgDialog& root = host.root();
  EXPECT_STREQ(host.Find(2).GetClassName(), "button");
  EXPECT_FALSE(root.RemoveChildById(3, true));
  EXPECT_FALSE(root.RemoveChild(&host.Find(3), true));

  const TgWindowPtr kept = root.FindChildById(5);
  EXPECT_TRUE(root.RemoveChild(kept.get(), /*destroy=*/false));
  EXPECT_EQ(CTgWindow::FromHandle(kept->handle()), kept);
  EXPECT_TRUE(root.RemoveChildById(1, /*destroy=*/true));
  EXPECT_THAT(creator.log, ElementsAre("destroy 3", "destroy 4"));
  EXPECT_EQ(root.children().size(), 1u);
}

TEST(Dialog, TheEarlierSiblingIsHitUnlessALaterOneFloats) {
  const std::string first = "<text id='1' pos='0,0,10,10'/>";
  const std::pair<std::string, int> cases[] = {
      {first + "<text id='2' width='10' height='10'/>", 1},
      {first + "<text id='2' width='10' height='10' float='1'/>", 2},
      {"<text id='2' pos='0,0,10,10' transparent='1'/>" + first, 1},
      {"<text id='2' pos='0,0,10,10' show='0'/>" + first, 1},
      {"<text id='2' pos='0,0,5,10'/><text id='3' pos='0,0,10,5'/>", 0},
      {"<dlg id='2' pos='0,0,10,10'>" + first + "</dlg>", 1},
      {"<dlg id='2' pos='0,0,10,10' onlydrawchild='1'>" + first + "</dlg>", 2},
      {"<dlgbtn id='2' pos='0,0,10,10' onlydrawchild='0'>" + first + "</dlgbtn>", 2},
  };
  test::ControlHost host;
  for (const auto& [markup, id] : cases) {
    host.Build(markup);
    EXPECT_EQ(CTgWindow::FromHandle(host.root().HitTest({5, 5}, false))->id(), id) << markup;
  }
  EXPECT_EQ(host.root().HitTest({200, 5}, false), 0);
}

TEST(Dialog, PaintsVisibleChildrenInOrderWithItsTextColourButNoTextOfItsOwn) {
  const auto box = [](const std::string& pos, char color, const std::string& more = "") {
    return "<text pos='" + pos + "' crbg='" + MarkupColorOf(color) + "' " + more + "/>";
  };
  test::ControlHost host{{40, 20}};
  host.Build(box("0,0,20,20", 'a') + box("10,0,30,10", 'b') + box("0,0,40,20", 'c', "show='0'"));
  EXPECT_EQ(host.Paint().Read(10), (Picture{"abb.", "aa.."}));

  const UniqueRegion elsewhere{CreateRectRgn(100, 100, 110, 110)};
  const test::Canvas canvas{40, 20};
  EXPECT_FALSE(host.root().Paint(canvas.dc(), elsewhere.get()));
  EXPECT_EQ(test::BoundsOfInk(canvas), RECT{});

  host.Build("<dlg crtext='ffffff' pos='0,0,-0,-0'>W<text pos='20,0'>W</text></dlg>");
  EXPECT_GE(test::BoundsOfInk(host.Paint()).left, 19);
}

TEST(Dialog, PassesMovesAndHostMessagesDownAndTheWheelUp) {
  ProbeCreator creator;
  test::ControlHost host{{20, 20}, &creator};
  host.Build(R"(<probe id='1' pos='0,0,9,9'><dlg><text id='4'/></dlg></probe>
      <probe id='2' pos='9,0,20,9'/><probe id='3' pos='0,0,9,9' show='0'/>)");
  creator.log.clear();
  host.root().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  host.root().OnHostMessage(WM_MOVE, 0, 0);
  host.Find(4).SendMessage(WM_MOUSEWHEEL);
  EXPECT_THAT(creator.log, ElementsAre("move 1", "host 1", "host 2", "host 3", "wheel 1"));
}

TEST(Dialog, EveryTagSurvivesAbsurdSizesAndLeaksNothing) {
  test::FakeResources resources;
  resources.AddPng(1, {"ab"});
  test::AddSkins("<png name='s' src='1' subwidth='1'/>");
  test::AddStyles("<class name='shadowed' shadow='1'/><class name='plus' gdiplus='1'/>");
  std::string markup;
  for (const std::string tag : kTags) {
    for (const char* attributes :
         {"pos='0,0,50,20' class='shadowed'", "pos='50,20,0,0' class='plus'", "class='plus'",
          "pos='2147483647,--2147483648,w2147483647,h2147483647'"}) {
      markup += "<" + tag + " " + attributes +
                " skin='s' oem='1' src='32513' showpercent='1' max='2' value='1'>text</" + tag +
                ">";
    }
  }
  test::ControlHost host;
  const auto round = [&] {
    host.Build(markup);
    host.Paint();
    host.Build("");
  };
  round();
  const int objects = test::CountGdiObjects();
  for (int i = 0; i < 3; ++i) round();
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

}  // namespace
