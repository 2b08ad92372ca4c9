/*
 * Checks the size, click handling and drawing of check boxes and radio boxes. Sizes are compared
 * with a plain text element holding the same word, and clicks are sent straight to a control as
 * button releases. Drawing is examined by comparing pixels before and after the checked state is
 * set, once with the theme library hidden from TgTheme through a patched import and once with it
 * loaded.
 */
#include "tgwin/controls/check_box.h"

#include <gmock/gmock.h>

#include "tests/tgwin/support/control_host.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(CheckBox, LeavesRoomForItsBox) {
  test::ControlHost host;
  host.Build(R"(<text id='1'>word</text><check id='2'>word</check>
      <check id='3' checkbox_size='20' text_spacing='1' checkbox_sizeH='40'>word</check>
      <radio id='4'>word</radio><customradio id='5' radiobox_size='30'>word</customradio>)");
  const auto size = [&host](int id) { return TgSizeOf(host.Find(id).GetRect()); };
  const auto [width, height] = size(1);
  // Box and gap are added to the width of the text: 13 + 4 = 17 by default for a check box, 20 + 1
  // = 21 when both are given, 30 + 2 = 32 for the custom radio box.
  EXPECT_EQ(size(2), (SIZE{width + 17, std::max(height, 13l)}));
  EXPECT_EQ(size(3), (SIZE{width + 21, 40}));
  EXPECT_EQ(size(4), (SIZE{width + 14, height}));
  EXPECT_EQ(size(5), (SIZE{width + 32, 30}));
}

TEST(CheckBox, TogglesOnlyOnAReleaseInsideIt) {
  test::ControlHost host;
  host.Build("<check id='1' check='1' pos='0,0,50,20'/>");
  CTgWindow& box = host.Find(1);
  // pos ends at 50, yet a release at 66 still toggles, because the room for the box comes on top
  // of that width: 50 + 17 = 67. No press is sent first; the release alone decides.
  const std::pair<int, bool> releases[] = {{67, false}, {66, true}, {-1, true}, {0, false}};
  for (const auto& [x, checked] : releases) {
    box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    EXPECT_EQ(box.HasState(kTgChecked), checked) << x;
  }
  EXPECT_THAT(host.TakeNotices(), IsEmpty());
}

TEST(RadioBox, UnchecksTheOthersOfItsGroup) {
  test::ControlHost host;
  host.Build(R"(<radio id='1' pos='0,0,9,9'/><customradio id='2'/>
      <radio id='3' group='g'/><radio id='4' group='g'/>)");
  const auto click = [&host](int id) {
    // The point lies outside the box, but radio boxes take the release anyway, unlike check boxes.
    host.Find(id).SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));
    std::string ticks;
    for (const auto& box : host.root().children()) ticks += box->HasState(kTgChecked) ? 'x' : '.';
    return ticks;
  };
  EXPECT_EQ(click(1), "x...");
  EXPECT_EQ(click(3), "x.x.");
  // Boxes without a group form a group of their own across both radio tags, so 2 unticks 1 and
  // leaves 3 alone.
  EXPECT_EQ(click(2), ".xx.");
  EXPECT_EQ(click(2), ".xx.");
  // Box 1 is the one that lost its tick, and its 9 pixels of width have grown by 14 to 23.
  EXPECT_THAT(host.TakeRedraws(), ElementsAre(RECT{0, 0, 23, 12}));

  host.Find(2).SetAttribute("group", "g", false);
  EXPECT_EQ(click(4), "...x");
  // Emptying the host removes the boxes, and the shared registry must not go on counting the tick
  // of box 4.
  host.Build("");
  EXPECT_FALSE(TgWindowRegistry::Instance().IsGroupChecked("g"));
}

void ExpectTickAndText(const std::string& tag) {
  SCOPED_TRACE(tag);
  test::AddStyles("<class name='red' font='0804' crtext='ff0000' crbg='00ff00'/>");
  test::ControlHost host;
  host.Build("<" + tag + " id='1' class='red' pos='0,0,100,60'>H</" + tag + ">");
  const test::Canvas unchecked = host.Paint();
  const RECT text = test::BoundsOfColor(unchecked, RGB(255, 0, 0));
  EXPECT_GE(text.left, 14);
  EXPECT_NEAR((text.top + text.bottom) / 2, 30, 4);

  host.Find(1).ModifyState(kTgChecked, 0);
  const test::Canvas checked = host.Paint();
  int changed = 0;
  // Columns 0 to 12 of the middle row cross the box and end before the text, which starts at 14 or
  // later.
  for (int x = 0; x < 13; ++x) changed += checked.GetPixel(x, 30) != unchecked.GetPixel(x, 30);
  EXPECT_GT(changed, 0);
}

// This program's own import of the function, whose symbol is decorated on x86.
#if defined(__i386__)
extern "C" decltype(&GetModuleHandleExW) module_handle_import __asm__(
    "__imp__GetModuleHandleExW@12");
#else
// The symbol names the pointer through which imported calls go, so writing to it redirects this
// program's calls.
extern "C" decltype(&GetModuleHandleExW) module_handle_import __asm__("__imp_GetModuleHandleExW");
#endif

BOOL WINAPI FindNoModule(DWORD, const wchar_t*, HMODULE*) { return FALSE; }

// Wine loads the theme library into every process with windows, so the first use is misled.
void HideThemeLibrary() {
  auto& import = module_handle_import;
  DWORD protection = 0;
  // Import pointers normally sit in read-only memory, so the exchange below would fault without
  // write access.
  ASSERT_TRUE(VirtualProtect(&import, sizeof(import), PAGE_READWRITE, &protection));
  const auto real = std::exchange(import, FindNoModule);
  // The look-up has to happen here, while the pointer still leads to FindNoModule; the real
  // function goes back right after.
  TgTheme::Instance();
  import = real;
}

TEST(CheckBox, DrawsWithoutTheThemeLibrary) {
  HideThemeLibrary();
  ASSERT_FALSE(TgTheme::Instance().available());
  EXPECT_EQ(TgTheme::Instance().DrawThemeBackground(nullptr, nullptr, 0, 0, {}), E_NOTIMPL);
  for (const char* tag : {"check", "radio"}) ExpectTickAndText(tag);
}

TEST(CheckBox, DrawsWithTheThemeLibrary) {
  // The owner keeps the library loaded until the test ends, so it is there while the controls
  // paint.
  const UniqueModule library{LoadLibraryW(L"uxtheme.dll")};
  ASSERT_TRUE(TgTheme::Instance().available());
  for (const char* tag : {"check", "radio"}) ExpectTickAndText(tag);
}

}  // namespace
