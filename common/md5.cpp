#include "common/md5.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

static_assert(std::endian::native == std::endian::little, "words are copied as they lie");

using State = std::array<uint32_t, 4>;

constexpr size_t kBlockSize = 64;
constexpr size_t kWordsPerBlock = 16;
constexpr State kInitialState = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// The whole part of 2^32 |sin(step + 1)|.
constexpr uint32_t kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// A round has a step for each word of the block, and takes the words in an order of its own.
struct Round {
  uint32_t (*mix)(uint32_t b, uint32_t c, uint32_t d);
  size_t first_word;
  size_t word_stride;
  std::array<int, 4> rotations;
};

constexpr Round kRounds[] = {
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

void AddBlock(State& state, const char* block) {
  uint32_t words[kWordsPerBlock];
  std::memcpy(words, block, sizeof(words));
  State next = state;
  const uint32_t* sine = kSines;
  for (const Round& round : kRounds) {
    for (size_t step = 0; step < kWordsPerBlock; ++step) {
      const auto [a, b, c, d] = next;
      const uint32_t word = words[(round.first_word + step * round.word_stride) % kWordsPerBlock];
      const uint32_t sum = a + round.mix(b, c, d) + word + *sine++;
      next = {d, b + std::rotl(sum, round.rotations[step % round.rotations.size()]), b, c};
    }
  }
  for (size_t i = 0; i < state.size(); ++i) state[i] += next[i];
}

// A one bit, then zeros, then the length in bits, which ends the last block.
std::string Padded(std::string_view bytes) {
  const uint64_t bit_count = uint64_t{bytes.size()} * 8;
  std::string padded{bytes};
  padded += '\x80';
  while ((padded.size() + sizeof(bit_count)) % kBlockSize) padded += '\0';
  return padded.append(reinterpret_cast<const char*>(&bit_count), sizeof(bit_count));
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
  const std::string padded = Padded(bytes);
  State state = kInitialState;
  for (size_t at = 0; at < padded.size(); at += kBlockSize) AddBlock(state, &padded[at]);
  return std::bit_cast<Md5Digest>(state);
}
