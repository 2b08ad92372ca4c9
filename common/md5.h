#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using Md5Digest = std::array<uint8_t, 16>;

// The digest of RFC 1321. It makes look-up keys; it is no protection against forgery.
Md5Digest Md5(std::string_view bytes);
