#include "netengine/speed_test/downloader_library.h"

#include <utility>

#include "common/paths.h"

ComPtr<IDownloader> DownloaderLibrary::CreateDownloader() {
  ComPtr<IDownloader> downloader;
  if (const auto create = GetCreateFunction()) create(kDownloaderId, downloader.put_void());
  return downloader;
}

DownloaderCreateFunction DownloaderLibrary::GetCreateFunction() {
  const ScopedLock lock{lock_};
  if (std::exchange(load_tried_, true)) return create_;
  if (!library_.Load(GetModuleFolder(nullptr) + kDownloaderLibrary) &&
      !library_.Load(GetProductInstallPath() + kDownloaderLibrary)) {
    library_.LoadByName(kDownloaderLibrary);
  }
  create_ = library_.GetExport<DownloaderCreateFunction>(kDownloaderCreateExport);
  return create_;
}
