/*
 * Provides the page's plane geometry: points, upright boxes, and transforms that only turn and
 * shift. Transforms chain from right to left, and an empty box stands for nothing at all: it adds
 * nothing to a union and stays empty when transformed.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sim {

// No coordinate goes beyond this, so that each fits an integer.
inline constexpr float kFarthest = 1e7f;

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// NaN has to be caught first, as clamp would hand it back.
inline float LimitCoordinate(float value) {
  return std::isnan(value) ? 0 : std::clamp(value, -kFarthest, kFarthest);
}

inline int RoundToPixel(float value) {
  // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. The limit comes first,
  // since a cast beyond the range of int is undefined.
  return static_cast<int>(std::floor(LimitCoordinate(value) + 0.5f));
}

struct Point {
  float x = 0;
  float y = 0;

  bool operator==(const Point&) const = default;
};

struct Box {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const Box&) const = default;
  bool IsEmpty() const { return right <= left || bottom <= top; }

  std::array<Point, 4> Corners() const {
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  }

  void Include(const Box& other) {
    if (IsEmpty()) {
      *this = other;
    } else if (!other.IsEmpty()) {
      *this = {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
               std::max(bottom, other.bottom)};
    }
  }
};

template <typename Points>
Box BoundsOf(const Points& points) {
  if (points.empty()) return {};
  const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
  return {left.x, top.y, right.x, bottom.y};
}

// A rotation about the origin followed by a shift. Pages do not scale.
struct Transform {
  float cosine = 1;
  float sine = 0;
  Point shift;

  static Transform Translation(float x, float y) { return {.shift = {x, y}}; }

  static Transform Rotation(float degrees, Point centre) {
    const float radians = std::fmod(degrees, 360.0f) * kRadiansPerDegree;
    // Read from the right: the centre goes to the origin, the turn happens, and the centre goes
    // back. About (10, 0), 90 degrees take (20, 0) to (10, 10), but for rounding.
    return Translation(centre.x, centre.y) * Transform{std::cos(radians), std::sin(radians), {}} *
           Translation(-centre.x, -centre.y);
  }

  bool operator==(const Transform&) const = default;
  bool Rotates() const { return sine != 0 || cosine != 1; }

  Point Apply(Point point) const {
    return {cosine * point.x - sine * point.y + shift.x,
            sine * point.x + cosine * point.y + shift.y};
  }

  // The upright box around the result.
  Box Apply(const Box& box) const {
    // Without this a box 10 wide and 0 high, turned by 45 degrees, would gain an area.
    if (box.IsEmpty()) return {};
    if (!Rotates()) {
      return {box.left + shift.x, box.top + shift.y, box.right + shift.x, box.bottom + shift.y};
    }
    std::array<Point, 4> corners = box.Corners();
    for (Point& corner : corners) corner = Apply(corner);
    return BoundsOf(corners);
  }

  // With no scale, the opposite turn undoes the turn; the shift has to be undone before it.
  Transform Inverse() const {
    return Transform{cosine, -sine, {}} * Translation(-shift.x, -shift.y);
  }

  // First `inner`, then this one.
  Transform operator*(const Transform& inner) const {
    return {cosine * inner.cosine - sine * inner.sine, sine * inner.cosine + cosine * inner.sine,
            Apply(inner.shift)};
  }
};

}  // namespace sim
