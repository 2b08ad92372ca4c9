/*
 * Paints a line one pixel high and checks its extent, clipping and dash style.
 */
#include <gtest/gtest.h>

#include "tests/tgwin/support/control_host.h"

namespace {

TEST(Line, IsDrawnInItsStyleAlsoUnderAClipRegion) {
  test::ControlHost host{{14, 3}};
  host.Build("<hr id='1' pos='1,1,13,1' crbg='ffffff'/>");
  const UniqueRegion clip{CreateRectRgn(0, 1, 7, 3)};
  EXPECT_EQ(test::BoundsOfInk(host.Paint()), (RECT{1, 1, 13, 2}));
  EXPECT_EQ(test::BoundsOfInk(host.Paint(clip.get())), (RECT{1, 1, 7, 2}));

  EXPECT_EQ(host.Find(1).SetAttribute("style", "dot", false), 1);
  EXPECT_EQ(host.Find(1).SetAttribute("style", "wavy", false), E_FAIL);
  // The rejected name leaves the dot style in force: three pixels on, three off, between x 1 and
  // 13.
  EXPECT_EQ(host.Paint().Read()[1], ".###...###....");
}

}  // namespace
