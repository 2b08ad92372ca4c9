/*
 * Checks how decimal, hexadecimal and colour texts from markup become numbers.
 */
#include "tgwin/core/values.h"

#include <gtest/gtest.h>

namespace {

TEST(Values, DecimalsStopAtTheFirstOtherCharacter) {
  // The lenient parser also accepts a leading space or plus. 4294967295 is 2^32 - 1 and wraps to
  // -1.
  const struct {
    const char* text;
    int strict;
    int lenient;
  } cases[] = {{"42px", 42, 42}, {"-7,3", -7, -7}, {" 5", 0, 5},
               {"+5", 0, 5},     {"0x10", 0, 0},   {"", 0, 0},
               {"-", 0, 0},      {"auto", 0, 0},   {"4294967295", -1, -1}};
  for (const auto& [text, strict, lenient] : cases) {
    EXPECT_EQ(TgParseInt(text), strict) << text;
    EXPECT_EQ(TgParseLenientInt(text), lenient) << text;
  }
}

TEST(Values, ABadHexDigitSpoilsItsNumberOrItsChannel) {
  EXPECT_EQ(TgParseHex("80fF00aB"), 0x80FF00ABu);
  EXPECT_EQ(TgParseHex("12g4"), 0u);
  // The limit of two digits stops before the g.
  EXPECT_EQ(TgParseHex("12g4", 2), 0x12u);

  EXPECT_EQ(TgParseColor("102030"), RGB(0x10, 0x20, 0x30));
  // The bad red channel becomes 0 and the others survive; surplus digits are ignored.
  EXPECT_EQ(TgParseColor("zz00ff"), RGB(0, 0, 0xFF));
  EXPECT_EQ(TgParseColor("10203040"), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(TgParseColor("ff"), RGB(0xFF, 0, 0));
  EXPECT_EQ(TgParseColor(""), RGB(0, 0, 0));
}

}  // namespace
