/*
 * Turns SVG path data and rounded rectangles into polygons. PathReader takes a command letter and
 * then as many groups of numbers as follow it; each end point moves the pen and joins the last
 * contour. AddArc finds an arc's centre, and AddArcPoints cuts the arc into chords. Reading ends
 * at the first command that cannot be carried out, and the contours so far are kept.
 */
#include "simulator/lmgui2/tree/outline.h"

#include <array>
#include <cwctype>
#include <optional>

#include "simulator/lmgui2/tree/scanner.h"

namespace sim {
namespace {

constexpr float kFullTurn = 360 * kRadiansPerDegree;
constexpr float kQuarterTurn = kFullTurn / 4;
constexpr float kLongestArcStep = 3 * kRadiansPerDegree;

struct Ellipse {
  Transform placement;
  Point radii;
};

// Adds both ends, so there is one point more than steps: 10 degrees take 4 steps of 2.5 and give 5
// points. A sweep of 0 still takes one step, which keeps a zero out of the division.
void AddArcPoints(std::vector<Point>& contour, const Ellipse& ellipse, float start, float sweep) {
  if (!std::isfinite(sweep)) return;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kLongestArcStep)));
  for (int step = 0; step <= steps; ++step) {
    const float angle = start + sweep * step / steps;
    contour.push_back(ellipse.placement.Apply(
        Point{ellipse.radii.x * std::cos(angle), ellipse.radii.y * std::sin(angle)}));
  }
}

struct Arc {
  Point radii;
  float tilt_degrees;
  bool large;
  bool clockwise;
};

// SVG gives an arc by its ends. Its centre is found where the ellipse is the unit circle.
void AddArc(std::vector<Point>& contour, Point from, Point to, const Arc& arc) {
  Point radii{std::abs(arc.radii.x), std::abs(arc.radii.y)};
  // Adds nothing, and the caller's LineTo then draws a straight line to the end.
  if (from == to || radii.x == 0 || radii.y == 0) return;

  // Puts the middle of the chord at the origin and the ellipse's axes upright, so the far end is
  // the near one negated.
  const Transform frame = Transform::Translation((from.x + to.x) / 2, (from.y + to.y) / 2) *
                          Transform::Rotation(arc.tilt_degrees, {});
  const Point start = frame.Inverse().Apply(from);
  const float half_chord = std::hypot(start.x / radii.x, start.y / radii.y);
  // Radii too small to span the ends grow until they do.
  if (half_chord > 1) radii = {radii.x * half_chord, radii.y * half_chord};
  const Point unit{start.x / radii.x, start.y / radii.y};

  // The centre's distance from the chord, in half chords: a half chord of 0.6 gives 1.33, which is
  // 0.8 of a radius. Where the radii had to grow this is 0, and the centre is the chord's middle.
  float to_centre = std::sqrt(std::max(0.0f, 1 / (half_chord * half_chord) - 1));
  if (arc.large == arc.clockwise) to_centre = -to_centre;
  if (!std::isfinite(to_centre)) return;
  const Point centre{to_centre * unit.y, -to_centre * unit.x};

  const float first = std::atan2(unit.y - centre.y, unit.x - centre.x);
  float sweep = std::atan2(-unit.y - centre.y, -unit.x - centre.x) - first;
  // The difference of two atan2 angles may run the wrong way round: from 170 to -170 degrees it is
  // -340, and a clockwise arc needs 20.
  if (arc.clockwise && sweep < 0) sweep += kFullTurn;
  if (!arc.clockwise && sweep > 0) sweep -= kFullTurn;
  const Transform placement =
      frame * Transform::Translation(centre.x * radii.x, centre.y * radii.y);
  AddArcPoints(contour, {placement, radii}, first, sweep);
}

class PathReader {
 public:
  explicit PathReader(std::wstring_view data) : scanner_(data) {}

  Outline Read() {
    while (const std::optional<wchar_t> command = scanner_.TakeLetter()) {
      relative_ = std::iswlower(*command);
      if (!ReadCommand(static_cast<wchar_t>(std::towupper(*command)))) break;
    }
    return std::move(outline_);
  }

 private:
  bool ReadCommand(wchar_t command) {
    if (command == L'M') {
      const auto to = Take<2>();
      if (!to) return false;
      // Goes on to the case of L below, so more pairs after a move are lines: "M0 0 5 0 5 5" is
      // one contour of three points.
      StartContour(Place((*to)[0], (*to)[1]));
    }
    if (outline_.contours.empty()) return false;

    switch (command) {
      case L'M':
      case L'L':
        while (const auto to = Take<2>()) LineTo(Place((*to)[0], (*to)[1]));
        return true;
      case L'H':
        while (const auto x = scanner_.TakeNumber()) LineTo({Place(*x, 0).x, pen_.y});
        return true;
      case L'V':
        while (const auto y = scanner_.TakeNumber()) LineTo({pen_.x, Place(0, *y).y});
        return true;
      case L'A':
        while (const auto numbers = Take<7>()) {
          const auto [radius_x, radius_y, tilt, large, clockwise, x, y] = *numbers;
          AddArc(outline_.contours.back(), pen_, Place(x, y),
                 {{radius_x, radius_y}, tilt, large != 0, clockwise != 0});
          // AddArc leaves the pen alone; this moves it, and ends the arc on the very point given.
          LineTo(Place(x, y));
        }
        return true;
      case L'Z':
        StartContour(outline_.contours.back().front());
        return true;
      default:
        return false;
    }
  }

  template <size_t kCount>
  std::optional<std::array<float, kCount>> Take() {
    std::array<float, kCount> numbers;
    for (float& number : numbers) {
      const std::optional<float> next = scanner_.TakeNumber();
      if (!next) return std::nullopt;
      number = *next;
    }
    return numbers;
  }

  Point Place(float x, float y) const {
    return relative_ ? Point{pen_.x + x, pen_.y + y} : Point{x, y};
  }

  // Takes the point by value: Z passes one that lies inside contours, which may move as it grows.
  void StartContour(Point start) {
    outline_.contours.emplace_back();
    LineTo(start);
  }

  void LineTo(Point point) { outline_.contours.back().push_back(pen_ = point); }

  Scanner scanner_;
  Outline outline_;
  Point pen_;
  bool relative_ = false;
};

}  // namespace

Box Outline::Bounds() const {
  Box bounds;
  for (const std::vector<Point>& contour : contours) bounds.Include(BoundsOf(contour));
  return bounds;
}

Outline ParsePath(std::wstring_view data) { return PathReader{data}.Read(); }

Outline RoundedRectangle(const Box& box, float radius) {
  // A box 100 by 20 allows a radius of 10 at most.
  radius =
      std::max(0.0f, std::min({radius, (box.right - box.left) / 2, (box.bottom - box.top) / 2}));
  const Box centres{box.left + radius, box.top + radius, box.right - radius, box.bottom - radius};
  std::vector<Point> contour;
  // Half a turn points left, where the top left corner's arc begins. The straight sides appear
  // where one arc's end is joined to the next one's start.
  float angle = 2 * kQuarterTurn;
  for (const Point& centre : centres.Corners()) {
    if (radius == 0) {
      contour.push_back(centre);
    } else {
      AddArcPoints(contour, {{.shift = centre}, {radius, radius}}, angle, kQuarterTurn);
    }
    angle += kQuarterTurn;
  }
  return {{std::move(contour)}};
}

}  // namespace sim
