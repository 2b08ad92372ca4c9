#include "common/dll_holder.h"

#include <gtest/gtest.h>

#include "tests/support/stage.h"

namespace {

TEST(DllHolder, FreesItsLibraryUnlessBorrowed) {
  for (const bool borrowed : {false, true}) {
    {
      YDllHolder holder;
      EXPECT_FALSE(holder.Load(test::StagePath(L"missing.dll")));
      ASSERT_TRUE(holder.Load(test::StagePath(L"flowpane.dll")));
      if (borrowed) holder.MarkBorrowed();
    }
    EXPECT_EQ(GetModuleHandleW(L"flowpane.dll") != nullptr, borrowed);
  }
}

}  // namespace
