#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>

// The two scrambled forms in which the suite ships data files.

// XORs the bytes with the key, repeated as often as needed. The key must not be empty.
void Descramble(std::string& bytes, std::string_view key);

// A container: a header tagged "HLGT" that says where the payload lies and carries its key.
class TgDatLibContent {
 public:
  bool Load(const std::wstring& path);

  // Descrambled; empty unless the last Load succeeded.
  const std::string& payload() const { return payload_; }

 private:
  std::string payload_;
};

// The descrambled body of a file tagged ".tmp". Nothing when the file is missing, untagged or has
// no body, or when the settings hold no key for it.
std::optional<std::string> ReadTmpDataFile(const std::wstring& path);

// Walks the XML list that such a file usually holds.
class YDatXmlReader {
 public:
  // Reads UTF-8, and leaves no cursor.
  bool Parse(std::string_view text);

  // The first "class" element of the root, which must be named "root".
  const TiXmlElement* FindPath() const;

  const TiXmlElement* cursor() const { return cursor_; }
  void set_cursor(const TiXmlElement* element) { cursor_ = element; }

  // The cursor's "url" attribute. `url` is emptied when there is none.
  bool GetUrl(std::wstring& url) const;

  // Moves to the next sibling of that name, of any name when it is empty; stays when there is none.
  bool MoveTo(const std::string& name);

 private:
  TiXmlDocument document_;
  const TiXmlElement* cursor_ = nullptr;
};
