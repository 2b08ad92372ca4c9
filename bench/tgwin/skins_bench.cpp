#include <vector>

#include <benchmark/benchmark.h>

#include "tests/support/resource_counts.h"
#include "tgwin/graphics/nine_grid.h"
#include "tgwin/setup.h"
#include "tgwin/skins/skin_table.h"

namespace {

// The skin manager's button, at the size of a dialog's.
constexpr char kSkin[] = "cmn_button";
constexpr TgMargins kMargins{5, 5, 5, 5};
constexpr RECT kButton{0, 0, 88, 28};

CTgBitmap MakeBitmap(SIZE size) {
  CTgBitmap bitmap;
  bitmap.CreateDib(size.cx, size.cy);
  return bitmap;
}

void SkinNineGrid(benchmark::State& state) {
  TgSetupResources();
  const CTgBitmap screen = MakeBitmap(TgSizeOf(kButton));
  const auto paint = [&] {
    TgSkinTable::Find(kSkin)->DrawStretched(screen.dc(), kButton, 0, false, kTgOpaque);
  };
  paint();
  const int objects = test::CountGdiObjects();
  for (auto _ : state) paint();
  state.counters["gdi_objects"] = test::CountGdiObjects() - objects;
}
BENCHMARK(SkinNineGrid);

void BareNineGrid(benchmark::State& state) {
  TgSetupResources();
  CTgSkinBase& skin = *TgSkinTable::Find(kSkin);
  const RECT source = TgRectOf(skin.GetSize());
  const CTgBitmap picture = MakeBitmap(skin.GetSize());
  skin.Draw(picture.dc(), source, 0);
  const CTgBitmap screen = MakeBitmap(TgSizeOf(kButton));
  std::vector<std::pair<RECT, RECT>> cells;
  TgDrawNineGrid({kButton, kMargins}, {source, kMargins},
                 [&](const RECT& to, const RECT& from) { cells.emplace_back(to, from); });
  for (auto _ : state) {
    for (const auto& [to, from] : cells) {
      AlphaBlend(screen.dc(), to.left, to.top, TgWidth(to), TgHeight(to), picture.dc(), from.left,
                 from.top, TgWidth(from), TgHeight(from),
                 {AC_SRC_OVER, 0, kTgOpaque, AC_SRC_ALPHA});
    }
  }
}
BENCHMARK(BareNineGrid);

}  // namespace

BENCHMARK_MAIN();
