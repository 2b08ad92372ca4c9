/*
 * Checks that a CTgControlCreator turns tags into controls, hands itself on to the containers that
 * build children with it, and falls back on a next creator. The first test asks the creator
 * directly, the second goes through markup in a host, and the third sets attributes on fresh
 * controls and compares the HRESULT that comes back.
 */
#include "tgwin/extended/control_creator.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tgwin/controls/text.h"

namespace {

TEST(ControlCreator, MakesEveryTagAndServesInsideSomeContainers) {
  // Tags whose control is a CTgDialog holding this creator, so that extended tags work inside
  // them. The comparison below runs both ways: a tag missing here fails if its control does hold
  // the creator.
  const std::set<std::string> passing_on = {"listwnd", "scrolldlg", "listitem", "ownereventdlg",
                                            "sliderviewex"};
  CTgControlCreator creator;
  for (const char* tag :
       {"listwnd", "scrolldlg", "listitem", "rundrect", "rundrectpath", "expendimg", "realwndex",
        "shadowtext", "richtextex", "imgex2", "hrex", "listscrollbar", "scrollbar", "dlgbtnEx2",
        "richtext2", "lineviewex", "ownereventdlg", "sliderviewex"}) {
    SCOPED_TRACE(tag);
    const TgWindowPtr control = creator.CreateControl(tag);
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->IsClass(tag));
    EXPECT_EQ(control->SetAttribute("unknown", "1", false), E_FAIL);
    const auto* container = dynamic_cast<CTgDialog*>(control.get());
    EXPECT_EQ(container && container->creator() == &creator, passing_on.contains(tag));
  }
  // Tags are matched by case, so dlgbtnEx2 is known and dlgbtnex2 is not. An unknown tag gives a
  // null pointer, and that includes text, which this creator leaves to others.
  for (const char* tag : {"dlgbtnex2", "text", ""}) EXPECT_FALSE(creator.CreateControl(tag)) << tag;
}

TEST(ControlCreator, AsksTheNextCreatorLast) {
  struct LinksForAll : ITgControlCreator {
    std::unique_ptr<CTgWindow> CreateControl(std::string_view) override {
      return std::make_unique<CTgLink>();
    }
  } next;
  CTgControlCreator creator;
  // Both creators are declared before the host and so outlive the controls that point to them.
  creator.set_next(&next);
  test::ControlHost host{{50, 50}, &creator};
  host.Build(R"(<ownereventdlg><text id='1'/><hrex id='2'/><other id='3'/></ownereventdlg>
      <dlgbtnEx2><text id='4'/><rundrect id='5'/></dlgbtnEx2>)");
  // The next creator would turn any tag into a link, so a text and an hrex here show that it is
  // asked after the others; just the unknown tag gets that far.
  EXPECT_STREQ(host.Find(1).GetClassName(), "text");
  EXPECT_STREQ(host.Find(2).GetClassName(), "hrex");
  EXPECT_STREQ(host.Find(3).GetClassName(), "link");
  // A dlgbtnEx2 does not pass the creator on: its text child is built, its rundrect child is not.
  EXPECT_TRUE(host.root().FindChildById(4));
  EXPECT_FALSE(host.root().FindChildById(5));
}

TEST(ControlCreator, ItsControlsAnswerTheirAttributes) {
  const struct {
    const char* tag;
    // 0 is S_OK and 1 is S_FALSE. Both count as success, so the exact value is compared.
    HRESULT answer;
    std::vector<const char*> names;
  } cases[] = {
      {"rundrectpath",
       0,
       {"rndwidht", "rndheight", "bdrawbg", "crline", "crlinealpha", "linesize"}},
      {"expendimg", 0, {"skin", "margin_left", "margin_bottom", "skinalpha", "stretch"}},
      {"shadowtext", 0, {"hovershadow", "normalshadow", "crshaow", "crshadowalpha"}},
      {"imgex2", 1, {"stretch", "topdraw"}},
      {"lineviewex", 1, {"dashstyle", "startcap", "endcap", "vertical"}},
      {"lineviewex", 0, {"linecolor", "hover_linecolor", "push_linecolor"}},
      {"sliderviewex", 0, {"current_value", "max_value"}},
      {"sliderviewex", 1, {"step_value", "enable_mousewhell"}},
  };
  for (const auto& [tag, answer, names] : cases) {
    const TgWindowPtr control = CTgControlCreator{}.CreateControl(tag);
    for (const char* name : names) {
      EXPECT_EQ(control->SetAttribute(name, "1", true), answer) << tag << ' ' << name;
    }
  }
}

}  // namespace
