#include "tgwin/rich_text/text_flow.h"

#include <algorithm>

namespace {

// Most texts are shorter, and so are measured only once.
constexpr size_t kFirstGuess = 32;

// The length, or one more where that would cut a surrogate pair in two.
size_t ToWholeCharacters(std::wstring_view text, size_t length) {
  const bool cuts_pair = length < text.size() && IS_SURROGATE_PAIR(text[length - 1], text[length]);
  return cuts_pair ? length + 1 : length;
}

}  // namespace

void TgTextFlow::PlaceText(std::wstring_view text, const Measure& measure, const TakeRun& take) {
  while (!text.empty()) {
    Run run = FitRun(text, measure);
    if (!run.length) {
      run.length = ToWholeCharacters(text, 1);
      run.size = measure(text.substr(0, run.length));
      if (!MayOverflow(run.size.Width)) {
        BreakLine();
        continue;
      }
    }
    take(text.substr(0, run.length), Advance(run.size));
    text.remove_prefix(run.length);
    const bool ends_line =
        rules_.breaking == Breaking::kWhenFull ? pen_.X >= bounds_.right : !text.empty();
    if (ends_line) BreakLine();
  }
  MoveRight(rules_.spacing);
}

TgFloatRect TgTextFlow::PlaceUnbroken(const Gdiplus::SizeF& size) {
  MakeRoom(size.Width);
  const TgFloatRect box = Advance(size);
  MoveRight(rules_.spacing);
  return box;
}

void TgTextFlow::MakeRoom(float width) {
  if (!Fits(width)) BreakLine();
}

void TgTextFlow::MoveTo(float indent, float lines_down) {
  BreakLine(lines_down * rules_.line_height);
  MoveRight(indent);
}

// Doubles the guess until it is too long and then bisects, so that what lies far beyond this line
// is never measured.
TgTextFlow::Run TgTextFlow::FitRun(std::wstring_view text, const Measure& measure) const {
  Run longest;
  size_t limit = text.size();
  bool overshot = false;
  while (longest.length < limit) {
    const size_t guess = overshot ? (longest.length + limit + 1) / 2
                                  : std::min(std::max(2 * longest.length, kFirstGuess), limit);
    const size_t length = ToWholeCharacters(text, guess);
    const Gdiplus::SizeF size = measure(text.substr(0, length));
    if (Fits(size.Width)) {
      longest = {length, size};
    } else {
      limit = guess - 1;
      overshot = true;
    }
  }
  return longest;
}

bool TgTextFlow::MayOverflow(float width) const {
  if (pen_.X <= bounds_.left) return true;
  return rules_.breaking == Breaking::kWhenFull && width >= bounds_.width();
}

TgFloatRect TgTextFlow::Advance(const Gdiplus::SizeF& size) {
  const TgFloatRect box{pen_.X, pen_.Y, pen_.X + size.Width, pen_.Y + size.Height};
  pen_.X = box.right;
  return box;
}
