#pragma once

#include <functional>
#include <string_view>

#include "tgwin/rich_text/float_rect.h"

// The pen of all rich text: it moves along lines of one width and breaks text between any two
// characters. It knows nothing of fonts or drawing.
class TgTextFlow {
 public:
  // A longer text must not measure narrower than its start.
  using Measure = std::function<Gdiplus::SizeF(std::wstring_view text)>;
  using TakeRun = std::function<void(std::wstring_view run, const TgFloatRect& box)>;

  enum class Breaking {
    // A line ends when there is more to place than fits.
    kWhenNeeded,
    // A line also ends once it is full. A character that no line could hold stays where the pen is.
    kWhenFull,
  };

  struct Rules {
    float line_height = 0;
    float spacing = 0;  // After each text and each unbroken piece.
    Breaking breaking = Breaking::kWhenNeeded;
  };

  // The pen starts at the top-left corner. Lines go on below the bottom.
  TgTextFlow(const TgFloatRect& bounds, const Rules& rules)
      : bounds_(bounds), rules_(rules), pen_(bounds.left, bounds.top) {}

  // Hands out runs that are as long as possible. A line too narrow for one character still takes
  // one. The time taken is in proportion to the text's length.
  void PlaceText(std::wstring_view text, const Measure& measure, const TakeRun& take);

  // Answers where a piece lies that must stay on one line.
  TgFloatRect PlaceUnbroken(const Gdiplus::SizeF& size);

  // Starts a new line unless this one has room for the width.
  void MakeRoom(float width);
  void BreakLine() { BreakLine(rules_.line_height); }
  void BreakLine(float step) { pen_ = {bounds_.left, pen_.Y + step}; }

  void MoveRight(float distance) { pen_.X += distance; }
  void MoveTo(float indent, float lines_down);

  Gdiplus::PointF pen() const { return pen_; }
  const TgFloatRect& bounds() const { return bounds_; }

 private:
  struct Run {
    size_t length = 0;
    Gdiplus::SizeF size;
  };

  Run FitRun(std::wstring_view text, const Measure& measure) const;
  bool Fits(float width) const { return pen_.X + width <= bounds_.right; }
  bool MayOverflow(float width) const;
  TgFloatRect Advance(const Gdiplus::SizeF& size);

  TgFloatRect bounds_;
  Rules rules_;
  Gdiplus::PointF pen_;
};
