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
  for (const std::wstring& folder :
       {GetModuleFolder(nullptr), GetProductInstallPath(), std::wstring{}}) {
    if (library_.Load(folder + kDownloaderLibrary)) break;
  }
  create_ = library_.GetExport<DownloaderCreateFunction>(kDownloaderCreateExport);
  return create_;
}
