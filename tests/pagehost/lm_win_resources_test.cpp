#include <optional>

#include <gtest/gtest.h>

#include "common/text.h"
#include "pagehost/lm_win.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"

namespace {

using Served = std::optional<std::string>;

struct Sink final : ILmResourceSink {
  void Write(const void* data, uint32_t size) override {
    bytes.emplace(static_cast<const char*>(data), size);
  }

  Served bytes;
};

struct Window : YLmWin {
  Served Request(const std::wstring& url) {
    Sink sink;
    const int result = OnResourceRequest(url.c_str(), &sink);
    EXPECT_EQ(result, sink.bytes ? kLmServed : kLmNotServed);
    return sink.bytes;
  }
};

TEST(PageResources, ComeFromTheModuleByNameWithoutTheExtension) {
  const std::pair<const wchar_t*, Served> cases[] = {
      {L"res:///a.b.png", "dotted"}, {L"res:///NoExtension.SVG", "plain"},
      {L"res:///noextension", {}},   {L"res:///a.png", {}},
      {L"res:///.png", {}},          {L"xres:///a.b.png", {}},
  };
  for (const auto& [url, bytes] : cases) EXPECT_EQ(Window{}.Request(url), bytes) << WideToUtf8(url);
}

TEST(PageResources, ComeFromInsideTheInstallFolderOnly) {
  test::WriteStageFile(L"suite\\data\\x..y.dat", "inside");
  test::WriteStageFile(L"suite\\empty.dat", "");
  const std::wstring secret = test::WriteStageFile(L"secret.dat", "outside");
  ASSERT_TRUE(SetCurrentDirectoryW(test::StagePath().c_str()));
  EXPECT_EQ(Window{}.Request(L"db:///secret.dat"), Served{});

  const test::ScopedRegistryValue installed{L"software\\corvane\\antivirus", L"ProgramPath",
                                            test::StagePath(L"suite")};
  const std::pair<std::wstring, Served> cases[] = {
      {L"data/x..y.dat", "inside"}, {L"empty.dat", ""},
      {L"data/missing.dat", {}},    {L"data", {}},
      {L"../secret.dat", {}},       {L"data\\..\\..\\secret.dat", {}},
      {L".. /secret.dat", {}},      {secret, {}},
      {L"\\\\data\\x..y.dat", {}},
  };
  for (const auto& [path, bytes] : cases) {
    EXPECT_EQ(Window{}.Request(L"db:///" + path), bytes) << WideToUtf8(path);
  }
}

}  // namespace
