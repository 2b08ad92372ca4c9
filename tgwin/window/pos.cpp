#include "tgwin/window/pos.h"

#include "tgwin/core/values.h"

namespace {

enum Item { kLeft, kTop, kRight, kBottom };

bool TakeMark(std::string_view& text, char mark) {
  if (!text.starts_with(mark)) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

int TgPosItem::Resolve(int length) const {
  const int offset = from_far_edge ? -value : value;
  if (from_centre) return length / 2 + offset;
  return from_far_edge ? length + offset : offset;
}

TgPos TgPos::Parse(std::string_view text) {
  TgPos pos;
  for (; pos.count < kRectangleItems && !text.empty(); ++pos.count) {
    TgPosItem& item = pos.items[pos.count];
    item.from_centre = TakeMark(text, '|');
    item.from_far_edge = TakeMark(text, '-');
    const bool is_width = TakeMark(text, 'w');
    const bool is_height = TakeMark(text, 'h');
    item.value = TgParseLength(text);
    if (is_width && pos.count == kRight) item.value += pos.items[kLeft].value;
    if (is_height && pos.count == kBottom) item.value += pos.items[kTop].value;

    const size_t comma = text.find(',');
    text.remove_prefix(comma == text.npos ? text.size() : comma + 1);
  }
  return pos.count == kOriginItems || pos.count == kRectangleItems ? pos : TgPos{};
}

POINT TgPos::ResolveOrigin(const RECT& area) const {
  return {area.left + items[kLeft].Resolve(area.right - area.left),
          area.top + items[kTop].Resolve(area.bottom - area.top)};
}

SIZE TgPos::ResolveSize(SIZE area) const {
  return {items[kRight].Resolve(area.cx) - items[kLeft].Resolve(area.cx),
          items[kBottom].Resolve(area.cy) - items[kTop].Resolve(area.cy)};
}
