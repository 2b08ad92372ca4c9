#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "tests/support/resource_counts.h"
#include "tgwin/containers/tag_table.h"
#include "tgwin/core/markup.h"
#include "tgwin/graphics/bitmap.h"
#include "tgwin/lists/list_wnd.h"
#include "tgwin/setup.h"

namespace {

constexpr SIZE kListSize{400, 300};
constexpr int kFewRows = 100;
constexpr int kManyRows = 10'000;

class BarCreator final : public ITgControlCreator {
 public:
  std::unique_ptr<CTgWindow> CreateControl(std::string_view tag) override {
    return TgCreateByTag({&kTgTag<CTgWindowScollBar>, 1}, tag, this);
  }
};

// Scrolled to its middle.
std::shared_ptr<CTgListWnd> MakeList(int rows) {
  TgSetupResources();
  std::string markup = "<listwnd pos='0,0,-0,-0' crbg='FFFFFF'>";
  for (int row = 0; row < rows; ++row) {
    markup += R"(<listitem height='24'><text pos='8,2,200,-2'>A program's name</text>
        <text pos='200,2,-16,-2'>12.5 KB/s</text></listitem>)";
  }
  static BarCreator creator;
  const auto list = std::make_shared<CTgListWnd>();
  list->set_creator(&creator);
  TiXmlDocument document;
  list->Load(TgParseMarkup(markup + "</listwnd>", CTgListWnd::kTag, document));
  list->Place({0, 0}, kListSize);
  list->ScrollToItem(rows / 2);
  return list;
}

void PaintList(benchmark::State& state, CTgListWnd& list) {
  CTgBitmap screen;
  screen.CreateDib(kListSize.cx, kListSize.cy);
  list.Paint(screen.dc(), nullptr);
  const int objects = test::CountGdiObjects();
  for (auto _ : state) list.Paint(screen.dc(), nullptr);
  state.counters["gdi_objects"] = test::CountGdiObjects() - objects;
}

void PaintShortList(benchmark::State& state) { PaintList(state, *MakeList(kFewRows)); }
BENCHMARK(PaintShortList);

void PaintLongList(benchmark::State& state) { PaintList(state, *MakeList(kManyRows)); }
BENCHMARK(PaintLongList);

// The step and the paint that follows it, down and up by turns.
void WheelLongList(benchmark::State& state) {
  const auto list = MakeList(kManyRows);
  CTgBitmap screen;
  screen.CreateDib(kListSize.cx, kListSize.cy);
  int delta = WHEEL_DELTA;
  for (auto _ : state) {
    delta = -delta;
    if (!list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta))) state.SkipWithError("no move");
    list->Paint(screen.dc(), nullptr);
  }
}
BENCHMARK(WheelLongList);

}  // namespace
