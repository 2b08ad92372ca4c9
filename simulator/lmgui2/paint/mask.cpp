#include "simulator/lmgui2/paint/mask.h"

#include <algorithm>

namespace sim {
namespace {

// Coverage is exact along a row, and sampled this often across it.
constexpr int kSamplesPerRow = 8;

struct Edge {
  Point upper;
  Point lower;
  int direction;
};

struct Crossing {
  float x;
  int direction;
};

std::vector<Edge> EdgesOf(const Outline& outline, const Transform& placement) {
  std::vector<Edge> edges;
  for (const std::vector<Point>& contour : outline.contours) {
    Point from = placement.Apply(contour.back());
    for (const Point& point : contour) {
      const Point to = placement.Apply(point);
      if (from.y < to.y) edges.push_back({from, to, 1});
      if (from.y > to.y) edges.push_back({to, from, -1});
      from = to;
    }
  }
  return edges;
}

// Sums up the covered stretches of one row's sample lines.
class RowCoverage {
 public:
  RowCoverage(int left, int width) : left_(left), steps_(width + 2) {}

  void AddLine(const std::vector<Edge>& edges, float y) {
    crossings_.clear();
    for (const auto& [upper, lower, direction] : edges) {
      if (y < upper.y || y >= lower.y) continue;
      const float x = upper.x + (lower.x - upper.x) * (y - upper.y) / (lower.y - upper.y);
      crossings_.push_back({LimitCoordinate(x), direction});
    }
    std::ranges::sort(crossings_, {}, &Crossing::x);
    int winding = 0;
    for (const auto& [x, direction] : crossings_) {
      if (winding == 0) AddStep(x, 1);
      winding += direction;
      if (winding == 0) AddStep(x, -1);
    }
  }

  // Multiplies the row's values by the coverage, and starts afresh.
  void CutRow(uint8_t* row) {
    float covered = 0;
    for (size_t x = 0; x + 2 < steps_.size(); ++x) {
      covered += steps_[x];
      const float share = std::clamp(covered / kSamplesPerRow, 0.0f, 1.0f);
      // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround is slow.
      row[x] = static_cast<uint8_t>(row[x] * share + 0.5f);
    }
    std::ranges::fill(steps_, 0.0f);
  }

 private:
  // Coverage changes by `change` from `x` on, and by a part of that in the pixel that holds `x`.
  void AddStep(float x, float change) {
    x = std::clamp(x - left_, 0.0f, static_cast<float>(steps_.size() - 2));
    const auto pixel = static_cast<size_t>(x);
    const float before = x - pixel;
    steps_[pixel] += change * (1 - before);
    steps_[pixel + 1] += change * before;
  }

  int left_;
  std::vector<float> steps_;
  std::vector<Crossing> crossings_;
};

}  // namespace

Mask::Mask(const RECT& covered_area, uint8_t value)
    : area(covered_area), values(size_t(area.bottom - area.top) * width(), value) {}

RECT Figure::Bounds() const {
  const Box placed = placement.Apply(path ? path->Bounds() : box);
  if (placed.IsEmpty()) return {};
  if (FillsItsBounds()) {
    // The size is rounded by itself, so that it does not waver while the figure moves.
    const int left = RoundToPixel(placed.left);
    const int top = RoundToPixel(placed.top);
    return {left, top, left + RoundToPixel(box.right - box.left),
            top + RoundToPixel(box.bottom - box.top)};
  }
  return {RoundToPixel(std::floor(placed.left)), RoundToPixel(std::floor(placed.top)),
          RoundToPixel(std::ceil(placed.right)), RoundToPixel(std::ceil(placed.bottom))};
}

bool Figure::Covers(POINT pixel) const {
  const RECT bounds = Bounds();
  if (!PtInRect(&bounds, pixel)) return false;
  if (FillsItsBounds()) return true;
  Mask mask{{pixel.x, pixel.y, pixel.x + 1, pixel.y + 1}, kFullyCovered};
  CutMask(mask);
  return mask.values.front() > kFullyCovered / 2;
}

void Figure::CutMask(Mask& mask) const {
  const std::vector<Edge> edges =
      path ? EdgesOf(*path, placement) : EdgesOf(RoundedRectangle(box, corner_radius), placement);
  RowCoverage coverage{mask.area.left, mask.width()};
  std::vector<Edge> row_edges;
  for (int y = mask.area.top; y < mask.area.bottom; ++y) {
    row_edges.clear();
    std::ranges::copy_if(edges, std::back_inserter(row_edges), [&](const Edge& edge) {
      return edge.upper.y < y + 1 && edge.lower.y > y;
    });
    for (int sample = 0; sample < kSamplesPerRow; ++sample) {
      coverage.AddLine(row_edges, y + (sample + 0.5f) / kSamplesPerRow);
    }
    coverage.CutRow(&mask.values[mask.IndexOf(mask.area.left, y)]);
  }
}

}  // namespace sim
