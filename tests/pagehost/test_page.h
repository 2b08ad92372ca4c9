#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/win/handles.h"
#include "pagehost/lm_win.h"
#include "simulator/lmgui2/readings.h"
#include "tests/support/debug_output.h"

namespace test {

using Lines = std::vector<std::string>;

inline constexpr int kPageSize = 200;

// A page on the stand-in engine, shown in a window of its own, that runs whatever a test gives it.
class TestPage : public YLmWin {
 public:
  TestPage();
  ~TestPage() override { Destroy(); }

  // Both create the window and start loading. Open also waits until the page is ready.
  void StartLoading(const wchar_t* url = kBlankUrl, DWORD style = WS_CHILD, DWORD ex_style = 0);
  void Open(const wchar_t* url = kBlankUrl, DWORD style = WS_CHILD, DWORD ex_style = 0);

  void AddScript(const std::wstring& url, const std::string& utf8);

  // Runs UTF-8 script text, and answers what has been printed and reported since the last look.
  Lines Run(const std::string& script);
  Lines TakeOutput() { return output_.Take(); }

  // Sends a mouse message, and answers likewise.
  Lines Mouse(UINT message, int x, int y);
  Lines Click(int x, int y);

  // 0xRRGGBB, as the window shows it once its messages are handled.
  uint32_t PixelAt(int x, int y);
  // The box around all that is not white.
  RECT InkBounds();

  HWND parent() const { return parent_.get(); }

  static constexpr wchar_t kBlankUrl[] = L"test:///blank.svg";

  // Where the engine's promises leave two ways open, the stand-in's words for those that it takes,
  // none for the first of each. It reads them when the page is made.
  const wchar_t* reading = L"";
  std::map<std::wstring, std::string> resources;
  std::vector<std::wstring> history;  // Addresses asked for, "init" and "ready".
  std::function<void(HSQUIRRELVM)> on_script_init;
  std::function<bool(UINT message, WPARAM, LPARAM, LRESULT&)> on_message;

 protected:
  void OnScriptInit(HSQUIRRELVM vm) override;
  void OnPageReady() override { history.emplace_back(L"ready"); }
  bool ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result,
                      int reserved) override;
  int OnResourceRequest(const wchar_t* url, ILmResourceSink* sink) override;

 private:
  DebugOutput output_;
  UniqueWindow parent_;
};

// The first way of each promise that leaves two open, and each of the others alone.
inline constexpr const wchar_t* kEngineReadings[] = {L"", sim::kOverBeforeOut,
                                                     sim::kUnbindOneFunction};

// For the tests that run under each.
std::string NameOfReading(const testing::TestParamInfo<const wchar_t*>& info);

}  // namespace test
