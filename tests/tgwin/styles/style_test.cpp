/*
 * Checks how style attributes are parsed, how the shared style and colour tables are filled and
 * looked up, and how placeholders in texts expand. Most table cases put XML into a FakeResources
 * object, which must exist before the load call that reads it. Others hand their texts straight to
 * the style table. The results are read back through static lookups, so the tables outlast a
 * single statement and the order of the loads matters.
 */
#include "tgwin/styles/style.h"

#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"
#include "tests/tgwin/support/fake_resources.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/styles/strings.h"

namespace {

TEST(Style, ReadsItsAttributesAndRefusesOthers) {
  TgStyle style;
  test::LoadMarkup(style,
                   "<class textmode='10025' margin='3' y-margin='5' font='FE04' crpush='0000ff'"
                   " bogus='1' yhresizedisable='2'/>");
  // The text is read as hexadecimal, and of 0x10025 the bit above the low 16 is not kept.
  EXPECT_EQ(style.text_mode, 0x25u);
  // The margins count on both sides: x runs from 3 to 20 - 3 = 17, y from 5 to 20 - 5 = 15.
  EXPECT_EQ(style.Inner({0, 0, 20, 20}), (RECT{3, 5, 17, 15}));
  EXPECT_EQ(style.font, 0xFE04);
  EXPECT_EQ(style.pushed_text_color, RGB(0, 0, 255));
  EXPECT_TRUE(style.yahei_correction);

  // Values are case-sensitive, and a refused one leaves the field as it was.
  EXPECT_EQ(style.SetAttribute("cursor", "Hand", false), E_FAIL);
  EXPECT_EQ(style.cursor, IDC_ARROW);
  EXPECT_EQ(style.SetAttribute("cursor", "hand", false), 1);
  EXPECT_EQ(style.cursor, IDC_HAND);
  EXPECT_EQ(style.SetAttribute("crbg", "010203", false), 1);
  EXPECT_EQ(style.SetAttribute("skin", "a", false), 0);
  EXPECT_EQ(style.SetAttribute("Skin", "a", false), E_FAIL);
}

TEST(Style, TheFirstDefinitionCountsAndOnlyTheCommonSetStartsAfresh) {
  test::FakeResources resources;
  resources.Add(kTgXmlType, 60001,
                "<style><class name='a' spacing='1'/><class name='a' spacing='2'/>"
                "<class spacing='3'/><other name='c' spacing='4'/></style>");
  resources.Add(kTgXmlType, 61016,
                "<style><class name='a' spacing='5'/><class name='b' spacing='6'/></style>");
  ASSERT_TRUE(TgStyle::LoadCommonStyles());
  ASSERT_TRUE(TgStyle::LoadStyles61016());
  // The first definition holds both within a set and across sets, so neither 2 nor 5 replaces the
  // 1.
  EXPECT_EQ(TgStyle::Find("a").spacing, 1);
  EXPECT_EQ(TgStyle::Find("b").spacing, 6);

  // "c" stood on an element that is not a class, so it was not stored and the lookup answers the
  // defaults.
  const TgStyle& unknown = TgStyle::Find("c");
  EXPECT_EQ(unknown.spacing, 0);
  EXPECT_EQ(unknown.line_spacing, 20);
  EXPECT_EQ(unknown.text_alpha, 254);
  EXPECT_EQ(unknown.text_mode, 0x28u);

  TgStyle::LoadCommonStyles();
  EXPECT_EQ(TgStyle::Find("b").spacing, 0);
}

TEST(Style, DamagedTextsAreSkipped) {
  // In order: an unclosed root, a wrong root, an empty text, one cut off inside a UTF-8 sequence,
  // and a good one that must still be reached. The expected 3 needs a table without an "a", as a
  // taken name keeps its style.
  const std::string texts[] = {
      "<style><class name='a' spacing='1'/>", "<styles><class name='a' spacing='2'/></styles>", "",
      "<style><class name='\xF0", "<style><class name='a' spacing='3'/></style>"};
  TgStyle::AddStyles(texts);
  EXPECT_EQ(TgStyle::Find("a").spacing, 3);
}

TEST(Style, TakesTheColoursOfTheSetOfItsNameAtTheChosenLevel) {
  test::FakeResources resources;
  resources.Add(kTgXmlType, 60003, R"(<colors>
      <level><color name='link' crtext='000001'/></level>
      <level level='2'><color name='link' crtext='000002'/></level>
      <level level='1'><color name='link' crtext='000003'/><color name='link' crtext='000004'/></level>
      </colors>)");
  ASSERT_TRUE(TgColorTable::Load(1));
  test::AddStyles("<class name='link' crtext='ff0000' crbg='ff0000' crpush='ff0000'/>");

  const TgStyle& style = TgStyle::Find("link");
  EXPECT_EQ(style.colors.text, RGB(0, 0, 3));
  // The colour set replaces the style's colours as a whole, so crbg is lost although the set names
  // no background. The pushed colour is not part of it and stays.
  EXPECT_EQ(style.colors.background, kTgNoColor);
  EXPECT_EQ(style.pushed_text_color, RGB(255, 0, 0));
}

TEST(Strings, FillPlaceholdersUpToTheFirstMalformedOne) {
  EXPECT_FALSE(TgString::Load());
  test::FakeResources resources;
  resources.Add(kTgXmlType, 60002,
                "<string><s id='1'>网络</s><s id='1'>late</s><s id='2'>%str1%</s><s id='3'/>"
                "<s>no id</s><s id='0x10'>zero</s></string>");
  ASSERT_TRUE(TgString::Load());
  // "0x10" reads as 0. The element without an id is not stored under 0, or it would have come
  // first.
  EXPECT_EQ(TgString::Get(0), L"zero");

  // Unknown and empty entries both expand to nothing, and inserted text is not expanded again. A
  // malformed placeholder, which includes id 0, ends the expansion, and the rest is copied as it
  // stands.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"a%str1%b%str1%", L"a网络b网络"},
      {"[%str7%%str3%]", L"[]"},
      {"%str2%", L"%str1%"},
      {"%str0% %str1%", L"%str0% %str1%"},
      {"%str1% %strx% %str1%", L"网络 %strx% %str1%"},
      {"100% %str1", L"100% %str1"},
  };
  for (const auto& [text, expanded] : cases) EXPECT_EQ(TgString::Expand(text), expanded) << text;
}

}  // namespace
