#pragma once

#include <string>
#include <string_view>

namespace sim {

// UTF-8 after a byte-order mark, else GBK.
std::wstring DecodeScript(std::string_view bytes);

// Pages call functions named $ and $$, and Squirrel allows no such names. This spells every $
// outside strings and comments in letters; lines keep their numbers.
std::wstring SpellOutDollars(std::wstring_view source);

}  // namespace sim
