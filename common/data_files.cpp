#include "common/data_files.h"

#include <cstddef>
#include <cstdint>

#include "common/bytes.h"
#include "common/files.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/xml.h"

namespace {

constexpr std::string_view kContainerMagic = "HLGT";
constexpr uint32_t kScrambledKind = 1;
constexpr std::string_view kTmpTag = ".tmp";

struct ContainerHeader {
  char magic[4];
  std::byte unused1[20];
  uint32_t total_size;
  std::byte unused2[8];
  uint32_t payload_offset;
  uint32_t payload_length;
  uint32_t kind;
  uint8_t key;
  std::byte unused3[31];
};
static_assert(offsetof(ContainerHeader, total_size) == 24);
static_assert(offsetof(ContainerHeader, payload_offset) == 36);
static_assert(offsetof(ContainerHeader, key) == 48 && sizeof(ContainerHeader) == 80);

}  // namespace

void Descramble(std::string& bytes, std::string_view key) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

bool TgDatLibContent::Load(const std::wstring& path) {
  payload_.clear();
  const auto file = ReadWholeFile(path);
  if (!file) return false;
  std::string_view bytes = *file;
  const auto header = TakeValue<ContainerHeader>(bytes);
  if (!header || BytesOf(header->magic) != kContainerMagic || header->total_size != file->size() ||
      uint64_t{header->payload_offset} + header->payload_length > file->size() ||
      header->kind != kScrambledKind) {
    return false;
  }
  payload_.assign(*file, header->payload_offset, header->payload_length);
  Descramble(payload_, BytesOf(header->key));
  return true;
}

std::optional<std::string> ReadTmpDataFile(const std::wstring& path) {
  const std::optional<uint8_t>& key = GetSettings().tmp_file_key;
  auto bytes = ReadWholeFile(path);
  if (!key || !bytes || !bytes->starts_with(kTmpTag) || bytes->size() == kTmpTag.size()) {
    return std::nullopt;
  }
  bytes->erase(0, kTmpTag.size());
  Descramble(*bytes, BytesOf(*key));
  return bytes;
}

bool YDatXmlReader::Parse(std::string_view text) {
  cursor_ = nullptr;
  return ParseXml(document_, text);
}

const TiXmlElement* YDatXmlReader::FindPath() const {
  const TiXmlElement* root = document_.RootElement();
  return root && root->ValueStr() == "root" ? root->FirstChildElement("class") : nullptr;
}

bool YDatXmlReader::GetUrl(std::wstring& url) const {
  const char* attribute = cursor_ ? cursor_->Attribute("url") : nullptr;
  url = Utf8ToWide(ViewOf(attribute));
  return attribute != nullptr;
}

bool YDatXmlReader::MoveTo(const std::string& name) {
  if (!cursor_) return false;
  const TiXmlElement* next =
      name.empty() ? cursor_->NextSiblingElement() : cursor_->NextSiblingElement(name);
  if (next) cursor_ = next;
  return next != nullptr;
}
