#include <random>

#include <gtest/gtest.h>

#include "common/bundle.h"
#include "common/data_files.h"
#include "common/ini_file.h"
#include "common/json/document.h"
#include "common/text.h"
#include "common/zip_archive.h"
#include "tests/common/samples.h"
#include "tests/support/resource_counts.h"
#include "tests/support/stage.h"

namespace {

std::string Damage(std::string bytes, std::mt19937& random) {
  for (unsigned blows = 1 + random() % 3; blows > 0 && bytes.size() > 8; --blows) {
    const size_t at = random() % (bytes.size() - 4);
    switch (random() % 5) {
      case 0:
        bytes.resize(at + 1);
        break;
      case 1:
        bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 16));
        break;
      case 2:
        bytes = test::WithNumber(bytes, at, UINT32_MAX - random() % 16);
        break;
      default:
        bytes[at] = static_cast<char>(random());
    }
  }
  return bytes;
}

std::string SampleBundle() {
  YBundle inner;
  inner.SetString(L"text", L"value");
  inner.SetDouble(L"double", 1.5);
  YBundle outer;
  outer.SetBundle(L"bundle", &inner);
  outer.AppendListItem(L"list", &inner);
  outer.SetBinary(L"bytes", "bytes", 5);
  uint32_t length = 0;
  const auto* form = static_cast<const char*>(outer.Serialize(&length));
  return {form, length};
}

bool ReadBundle(const std::string& bytes) {
  // With the checksum put right, the damage gets past the header.
  const std::string form = bytes.size() < 8 ? bytes : test::SealBundle(bytes);
  return YBundle{}.Deserialize(form.data(), form.size(), true);
}

bool ReadJson(const std::string& bytes) {
  gx::TgJson::Document document;
  if (!document.Parse(Utf8ToWide(bytes))) return false;
  EXPECT_TRUE(gx::TgJson::Document{}.Parse(document.Dump()));
  return true;
}

bool ReadIni(const std::string& bytes) {
  return YIniFile{}.Load(test::WriteStageFile(L"damaged", bytes), YIniFile::Encoding::kUtf8);
}

bool ReadContainer(const std::string& bytes) {
  TgDatLibContent content;
  return content.Load(test::WriteStageFile(L"damaged", bytes)) &&
         YDatXmlReader{}.Parse(content.payload());
}

bool ReadZip(const std::string& bytes) {
  const UniqueZipArchive archive{ZipArchiveOpen(test::WriteStageFile(L"damaged", bytes), "sesame")};
  bool whole = true;
  for (int index = 0; index < 3; ++index) {
    ZipEntry entry;
    char buffer[10'000];
    whole &= ZipArchiveGetItem(archive.get(), entry, index) == kZipOk &&
             ZipArchiveExtract(archive.get(), index, buffer, sizeof(buffer)) == kZipOk;
  }
  return whole;
}

// The test build traps on out-of-range access and undefined behaviour, so surviving is the check.
TEST(Readers, SurviveDamagedInput) {
  const struct {
    const char* name;
    std::string valid;
    bool (*read)(const std::string&);
  } readers[] = {
      {"bundle", SampleBundle(), ReadBundle},
      {"JSON", R"({"a":[1,-2,{"b":"\u4e2d\n"}],"c":true,"d":null,"e":"text"})", ReadJson},
      {"INI", "[net]\r\nspeed = 100\r\nname=网络\r\n[other]\r\nkey=value\r\n", ReadIni},
      {"container", test::MakeContainer("<?xml a='b'?><root><class url='网&amp;'/>络</root>"),
       ReadContainer},
      {"zip", std::string{test::Fixture(L"LOCKED_ZIP")}, ReadZip},
  };
  constexpr int kRounds = 1000;
  for (const auto& [name, valid, read] : readers) {
    ASSERT_TRUE(read(valid)) << name;
    const int handles = test::CountKernelHandles();
    std::mt19937 random{20261226};
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) refused += !read(Damage(valid, random));
    EXPECT_GT(refused, kRounds / 10) << name;
    EXPECT_EQ(test::CountKernelHandles(), handles) << name;
  }
}

}  // namespace
