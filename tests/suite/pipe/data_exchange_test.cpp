#include "suite/pipe/data_exchange.h"

#include <gtest/gtest.h>

namespace {

TEST(DataExchange, EntersAndLeavesAPathMemberByMember) {
  YDataExchange exchange;
  exchange.StartEmpty();
  exchange.PushScope("a/b", /*write=*/true);
  exchange.Write("inner", 1);
  exchange.PopScope();
  exchange.Write("outer", 2);
  EXPECT_EQ(exchange.Dump(), R"({"root":{"a":{"b":{"inner":"1"},"outer":"2"}}})");

  int32_t number = 0;
  exchange.PushScope("absent/b", /*write=*/false);
  exchange.PopScope();
  EXPECT_EQ(exchange.Read("outer", number), 0xE0070025);
  exchange.PopScope();
  EXPECT_EQ(exchange.Read("outer", number), 0u);
  exchange.PopScope();
  exchange.PopScope();
  EXPECT_EQ(exchange.Read("outer", number), 0xE007002E);
}

}  // namespace
