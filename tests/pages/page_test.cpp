/*
 * Opens a page on the page engine with the probe script loaded ahead of it, and gives the tests
 * their ways to run script, read values and send mouse messages. Each of these collects the page's
 * output, and output that was not asked for fails the test.
 */
#include "tests/pages/page_test.h"

#include "simulator/panel_driver/panel_layout.h"
#include "tests/support/waiting.h"

namespace test {
namespace {

using testing::IsEmpty;

// GoogleTest writes its own failures to the debugger output too. Only those hold line breaks.
Lines FromPage(Lines lines) {
  std::erase_if(lines, [](const std::string& line) { return line.find('\n') != line.npos; });
  return lines;
}

}  // namespace

void PageTest::Open(const std::string& url, SIZE size) {
  constexpr wchar_t kLoader[] = L"test:///loader.svg";
  const HRSRC probe = FindResourceW(nullptr, L"PROBE", RT_RCDATA);
  // The loader is the probe's text followed by the call that loads the page, so the probe's
  // definitions exist before the page's own script runs. The length comes from SizeofResource
  // because resource data has no terminating zero.
  page_.resources[kLoader] =
      std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, probe))),
                  SizeofResource(nullptr, probe)) +
      "loadScriptResourceAndParseJson([\"" + url + "\"], [], svgRoot());";
  page_.reading = reading();
  ASSERT_NO_FATAL_FAILURE(page_.Open(kLoader));
  page_.Move({0, 0, size.cx, size.cy}, true);
  ASSERT_THAT(FromPage(page_.TakeOutput()), IsEmpty());
}

void PageTest::OpenPanel() { Open("res:///nettab_mainpanel.svg", sim::layout::kPanelSize); }

void PageTest::TearDown() {
  PumpMessages();  // A missing image is reported when it is drawn.
  EXPECT_THAT(FromPage(page_.TakeOutput()), IsEmpty());
}

void PageTest::Do(const std::string& script) {
  EXPECT_THAT(FromPage(page_.Run(script)), IsEmpty()) << script;
}

// The leading "=" tells the answer from other output and keeps an empty answer visible as a line.
// Anything but exactly one such line is a failure, and the result is then an empty string.
std::string PageTest::Eval(const std::string& expression) {
  const Lines lines = FromPage(page_.Run("print(\"=\" + (" + expression + "))"));
  if (lines.size() == 1 && lines[0].starts_with('=')) return lines[0].substr(1);
  ADD_FAILURE() << expression << " gave " << testing::PrintToString(lines);
  return {};
}

std::string PageTest::Attribute(const std::string& id, const std::string& name) {
  return Eval("$(\"" + id + "\").val(\"" + name + "\")");
}

void PageTest::Mouse(UINT message, POINT point) {
  EXPECT_THAT(FromPage(page_.Mouse(message, point.x, point.y)), IsEmpty());
}

void PageTest::Click(POINT point) {
  for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) Mouse(message, point);
}

}  // namespace test
