#include "flowpane/list/name_fitter.h"

#include <gtest/gtest.h>

namespace {

TEST(NameFitter, KeepsTheLongestBeginningThatFits) {
  NameFitter fitter;
  EXPECT_EQ(fitter.FitDisplayName(L""), L"");
  EXPECT_EQ(fitter.FitDisplayName(L"浏览器"), L"浏览器");

  // In a 12-pixel font each of these characters is 12 pixels wide.
  EXPECT_EQ(fitter.FitDisplayName(std::wstring(13, L'网')), std::wstring(13, L'网'));
  EXPECT_EQ(fitter.FitDisplayName(std::wstring(14, L'网')), std::wstring(12, L'网') + L"...");

  const std::wstring name = L"A program whose name goes on for much too long";
  const std::wstring fitted = fitter.FitDisplayName(name);
  const size_t kept = fitted.size() - 3;
  EXPECT_EQ(fitted, name.substr(0, kept) + L"...");
  EXPECT_LE(fitter.Measure(fitted), 160);
  EXPECT_GT(fitter.Measure(name.substr(0, kept + 1) + L"..."), 160);
  EXPECT_EQ(fitter.FitDisplayName(name), fitted);
}

}  // namespace
