#pragma once

#include <windows.h>

#include <string_view>

#include "tgwin/skins/skin_table.h"

// The natural size of the skin of that name; 0 by 0 when there is none.
inline SIZE TgGetSkinSize(std::string_view name) {
  const CTgSkinBase* skin = TgSkinTable::Find(name);
  return skin ? skin->GetSize() : SIZE{};
}

// `size`, with the width or the height of `fallback` where it has none.
constexpr SIZE TgSizeOr(SIZE size, SIZE fallback) {
  return {size.cx ? size.cx : fallback.cx, size.cy ? size.cy : fallback.cy};
}
