/*
 * Checks which icon file is chosen for an id and a size as more candidates appear on the stage,
 * and the form of its URL.
 */
#include "flowpane/resources/soft_icon.h"

#include <gmock/gmock.h>

#include "common/text.h"
#include "tests/support/stage.h"

namespace {

TEST(SoftIcon, TakesTheBestFileThatExists) {
  // Makes 8.png itself a folder, which must not count as an icon.
  test::WriteStageFile(L"data\\softicon\\softicon32\\8.png\\inside a folder", "");
  EXPECT_EQ(GetSoftIconPath(8, 32), L"");

  // From the last choice to the first.
  for (const wchar_t* file :
       {L"data\\softicon\\7.png", L"ysoft\\icon\\7.png", L"data\\softicon\\softicon48\\7.png",
        L"data\\softicon\\softicon32\\7.png"}) {
    const std::wstring path = test::WriteStageFile(file, "");
    EXPECT_EQ(GetSoftIconPath(7, 32), path);
  }
  EXPECT_EQ(GetSoftIconPath(7, 48), test::StagePath(L"data\\softicon\\softicon48\\7.png"));
  // Size 32 fell back on the 48 icon above, but 16 takes neither of the sized icons, though both
  // exist.
  EXPECT_EQ(GetSoftIconPath(7, 16), test::StagePath(L"ysoft\\icon\\7.png"));
  EXPECT_THAT(WideToUtf8(GetSoftIconUrl(7)),
              testing::AllOf(testing::ContainsRegex("^file:///.:/"),
                             testing::EndsWith("/data/softicon/softicon32/7.png")));
  EXPECT_EQ(GetSoftIconUrl(7), ToLower(GetSoftIconUrl(7)));
}

}  // namespace
