#include "netengine/speed_test/downloader_library.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "simulator/line_server/line_server.h"
#include "tests/support/registry_value.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

constexpr uint32_t kFileSize = 300'000;
constexpr uint32_t kFastLine = 10'000'000;

class Progress final : public IProgress {
 public:
  BOOL IsCancelled() override { return ++questions > cancel_after; }

  int questions = 0;
  int cancel_after = INT_MAX;
};

std::wstring UrlOf(const sim::LineServer& server) {
  return Format(L"http://127.0.0.1:%u/file.dat", server.port());
}

TEST(DownloaderBorder, DownloadsAFileThroughItsSlots) {
  const auto server = sim::LineServer::Start(sim::LineServer::kAnyPort, kFastLine, kFileSize);
  DownloaderLibrary library;
  const void* downloader = library.CreateDownloader().release();
  ASSERT_TRUE(downloader);

  Progress progress;
  test::CallSlot<void, int>(downloader, 2, 15);
  test::CallSlot<void, IProgress*>(downloader, 7, &progress);
  EXPECT_EQ((test::CallSlot<HRESULT, const wchar_t*>(downloader, 8, UrlOf(*server).c_str())), S_OK);
  EXPECT_EQ(test::CallSlot<int>(downloader, 9), 1);
  test::CallSlot<void>(downloader, 17);

  EXPECT_GT(progress.questions, 0);
  progress.cancel_after = 0;
  EXPECT_EQ(test::CallSlot<BOOL>(static_cast<IProgress*>(&progress), 1), TRUE);
  EXPECT_TRUE(test::WaitUntil([&] { return server->bytes_served() > kFileSize; }));
}

TEST(LineServer, NeverServesFasterThanItsLine) {
  constexpr uint32_t kLineSpeed = 4 * kFileSize;
  const ULONGLONG start = GetTickCount64();
  const auto server = sim::LineServer::Start(sim::LineServer::kAnyPort, kLineSpeed, kFileSize);
  DownloaderLibrary library;
  ASSERT_EQ(library.CreateDownloader()->Download(UrlOf(*server).c_str()), S_OK);
  EXPECT_GE(GetTickCount64() - start, 200u);  // A quarter of a second, less the clock's grain.
}

TEST(DownloaderLibrary, ADownloadEndsWhenItIsCancelledOrCannotBeMade) {
  auto stalled = sim::LineServer::Start(sim::LineServer::kAnyPort, 0);
  const std::wstring url = UrlOf(*stalled);
  EXPECT_FALSE(sim::LineServer::Start(stalled->port(), 0));

  DownloaderLibrary library;
  const ComPtr<IDownloader> downloader = library.CreateDownloader();
  Progress progress;
  progress.cancel_after = 5;
  downloader->SetProgress(&progress);
  EXPECT_EQ(downloader->Download(url.c_str()), E_ABORT);
  EXPECT_EQ(stalled->bytes_served(), 0u);

  stalled.reset();
  downloader->SetProgress(nullptr);
  EXPECT_EQ(downloader->Download(url.c_str()), E_FAIL);
  EXPECT_EQ(downloader->Download(L"ftp://127.0.0.1/file.dat"), E_INVALIDARG);
}

TEST(DownloaderLibrary, IsAlsoFoundInTheInstallFolderAndLookedForOnce) {
  test::MoveStageFile(kDownloaderLibrary, L"installed\\ytoolupd.dll");
  DownloaderLibrary missing;
  EXPECT_FALSE(missing.CreateDownloader());

  const test::ScopedRegistryValue install_folder{L"software\\corvane\\antivirus", L"ProgramPath",
                                                 test::StagePath(L"installed")};
  EXPECT_FALSE(missing.CreateDownloader());
  DownloaderLibrary found;
  EXPECT_TRUE(found.CreateDownloader());
}

}  // namespace
