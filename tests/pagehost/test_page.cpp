#include "tests/pagehost/test_page.h"

#include "common/win/dib.h"
#include "pagehost/lm_api.h"
#include "pagehost/script_calls.h"
#include "tests/support/waiting.h"

namespace test {
namespace {

constexpr wchar_t kRunUrl[] = L"test:///run.svg";
constexpr uint32_t kColourBits = 0xFFFFFF;

DibSurface Capture(HWND window) {
  PumpMessages();
  DibSurface copy{kPageSize, kPageSize};
  BitBlt(copy.dc(), 0, 0, kPageSize, kPageSize, WindowDc{window}.get(), 0, 0, SRCCOPY);
  return copy;
}

}  // namespace

TestPage::TestPage()
    : parent_(CreateWindowExW(WS_EX_TOPMOST, L"static", L"",
                              WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 30, kPageSize, kPageSize,
                              nullptr, nullptr, nullptr, nullptr)) {
  AddScript(kBlankUrl, R"(
      function Run() { loadScriptResourceAndParseJson(["test:///run.svg"], [], svgRoot()) }
      function Build(...) { parseJsonAndCall(vargv, svgRoot()) })");
}

void TestPage::StartLoading(const wchar_t* url, DWORD style, DWORD ex_style) {
  LoadLmGui();
  SetEnvironmentVariableW(sim::kReadingsVariable, *reading ? reading : nullptr);
  const int created = Create(parent(), style, ex_style, {0, 0, kPageSize, kPageSize}, 0, 0);
  SetEnvironmentVariableW(sim::kReadingsVariable, nullptr);
  ASSERT_EQ(created, 0);
  LoadPage(url);
  Show(true);
}

void TestPage::Open(const wchar_t* url, DWORD style, DWORD ex_style) {
  ASSERT_NO_FATAL_FAILURE(StartLoading(url, style, ex_style));
  ASSERT_TRUE(WaitUntil([&] { return page_ready(); }));
}

std::string NameOfReading(const testing::TestParamInfo<const wchar_t*>& info) {
  if (!*info.param) return "first_ways";
  std::string name;  // Of letters, digits and underscores.
  for (const wchar_t* letter = info.param; *letter; ++letter) {
    name += *letter == L'-' ? '_' : static_cast<char>(*letter);
  }
  return name;
}

void TestPage::AddScript(const std::wstring& url, const std::string& utf8) {
  resources[url] = "\xEF\xBB\xBF" + utf8;
}

Lines TestPage::Run(const std::string& script) {
  AddScript(kRunUrl, script);
  SqCallRootFunction(vm(), L"Run");
  return TakeOutput();
}

Lines TestPage::Mouse(UINT message, int x, int y) {
  SendMessageW(window(), message, 0, MAKELPARAM(x, y));
  return TakeOutput();
}

Lines TestPage::Click(int x, int y) {
  SendMessageW(window(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  return Mouse(WM_LBUTTONUP, x, y);
}

uint32_t TestPage::PixelAt(int x, int y) {
  return Capture(window()).pixels()[y * kPageSize + x] & kColourBits;
}

RECT TestPage::InkBounds() {
  const DibSurface picture = Capture(window());
  RECT bounds{};
  for (int index = 0; const uint32_t pixel : picture.pixels()) {
    const RECT dot{index % kPageSize, index / kPageSize, index % kPageSize + 1,
                   index / kPageSize + 1};
    if ((pixel & kColourBits) != kColourBits) UnionRect(&bounds, &bounds, &dot);
    ++index;
  }
  return bounds;
}

void TestPage::OnScriptInit(HSQUIRRELVM vm) {
  YLmWin::OnScriptInit(vm);
  history.emplace_back(L"init");
  if (on_script_init) on_script_init(vm);
}

bool TestPage::ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                              LRESULT* result, int reserved) {
  return (on_message && on_message(message, wparam, lparam, *result)) ||
         YLmWin::ProcessMessage(window, message, wparam, lparam, result, reserved);
}

int TestPage::OnResourceRequest(const wchar_t* url, ILmResourceSink* sink) {
  if (url != std::wstring_view{kRunUrl}) history.emplace_back(url);
  const auto found = resources.find(url);
  if (found == resources.end()) return YLmWin::OnResourceRequest(url, sink);
  sink->Write(found->second.data(), static_cast<uint32_t>(found->second.size()));
  return kLmServed;
}

}  // namespace test
