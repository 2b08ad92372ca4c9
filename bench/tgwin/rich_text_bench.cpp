#include <string>

#include <benchmark/benchmark.h>

#include "common/text.h"
#include "tgwin/rich_text/rich_text.h"
#include "tgwin/rich_text/rich_text2.h"

namespace {

// Tall enough for the longest text, so that every line is drawn.
constexpr SIZE kPage{400, 6000};

// An element around one text of that many characters, Latin and Chinese mixed.
TiXmlElement MakeMarkup(size_t length) {
  std::wstring text;
  while (text.size() < length) text += L"Each program's speed, 每个程序的网速. ";
  TiXmlElement content{"text"};
  content.InsertEndChild(TiXmlText{WideToUtf8(text.substr(0, length))});
  TiXmlElement root{"root"};
  root.SetAttribute("pos", "0,0,-0,-0");
  root.InsertEndChild(content);
  return root;
}

void Load(CTgWindow& control, const benchmark::State& state) {
  const TiXmlElement markup = MakeMarkup(static_cast<size_t>(state.range(0)));
  control.Load(&markup);
  control.Place({}, kPage);
}

// Inline markup is laid out as it is painted.
void PaintMarkup(benchmark::State& state, CTgRichText&& control) {
  Load(control, state);
  CTgBitmap screen;
  screen.CreateDib(kPage.cx, kPage.cy);
  control.Paint(screen.dc(), nullptr);
  for (auto _ : state) control.Paint(screen.dc(), nullptr);
}

void RichText(benchmark::State& state) { PaintMarkup(state, CTgRichText{}); }
BENCHMARK(RichText)->Arg(1000)->Arg(10000);

void RichTextEx(benchmark::State& state) { PaintMarkup(state, CTgRichTextEx{}); }
BENCHMARK(RichTextEx)->Arg(1000)->Arg(10000);

void RichText2(benchmark::State& state) {
  CTgRichText2Wnd control;
  Load(control, state);
  control.LayoutWithMemoryDc();
  for (auto _ : state) control.LayoutWithMemoryDc();
}
BENCHMARK(RichText2)->Arg(1000)->Arg(10000);

}  // namespace
