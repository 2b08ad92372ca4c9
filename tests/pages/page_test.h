#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/pagehost/test_page.h"

namespace test {

// One of the real pages on the page engine, with probe.nut in the module's place. Any script error
// fails the test.
class PageTest : public testing::Test {
 protected:
  // Where the engine's promises leave two ways open, it takes those that reading() names.
  void Open(const std::string& url, SIZE size);
  void OpenPanel();
  void TearDown() override;

  // The stand-in's words for the ways that it takes, none for the first of each.
  virtual const wchar_t* reading() const { return L""; }

  void Do(const std::string& script);
  std::string Eval(const std::string& expression);

  // The visible texts within an element, joined by '|'.
  std::string Texts(const std::string& id) { return Eval("Texts(\"" + id + "\")"); }
  std::string Attribute(const std::string& id, const std::string& name);

  // The commands that the module has got since the last look, as "Name(1,2) Other()".
  std::string TakeCalls() { return Eval("TakeCalls()"); }

  void Advance(int milliseconds) { Do("Advance(" + std::to_string(milliseconds) + ")"); }

  void Mouse(UINT message, POINT point);
  void MoveTo(POINT point) { Mouse(WM_MOUSEMOVE, point); }
  void Click(POINT point);

  TestPage page_;
};

// Runs a fixture's tests under each of kEngineReadings.
template <typename Fixture>
class UnderEachReading : public Fixture, public testing::WithParamInterface<const wchar_t*> {
 protected:
  const wchar_t* reading() const override { return this->GetParam(); }
};

}  // namespace test
