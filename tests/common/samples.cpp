#include "tests/common/samples.h"

#include <windows.h>

namespace test {

std::string_view Fixture(const wchar_t* name) {
  const HRSRC resource = FindResourceW(nullptr, name, RT_RCDATA);
  return {static_cast<const char*>(LockResource(LoadResource(nullptr, resource))),
          SizeofResource(nullptr, resource)};
}

std::string MakeContainer(std::string_view payload) {
  constexpr char kKey = 0x37;
  std::string file = "HLGT" + std::string(76, '\0');
  file[48] = kKey;
  for (const char byte : payload) file += static_cast<char>(byte ^ kKey);
  file = WithNumber(file, 24, file.size());
  file = WithNumber(file, 36, 80);
  file = WithNumber(file, 40, payload.size());
  return WithNumber(file, 44, 1);
}

std::string WithNumber(std::string bytes, size_t offset, uint32_t number) {
  for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(number >> (8 * i));
  return bytes;
}

std::string SealBundle(std::string form) {
  uint32_t sum = 0;
  for (size_t i = 8; i < form.size(); ++i) sum += static_cast<int8_t>(form[i]);
  return WithNumber(WithNumber(form, 0, sum << 16 | 1), 4, form.size());
}

}  // namespace test
