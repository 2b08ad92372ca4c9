#pragma once

#include "common/dll_holder.h"
#include "common/win/com_ptr.h"
#include "common/win/critical_section.h"
#include "sdk/downloader.h"

// The suite's downloader library, looked for once, at the first use. Any thread may use it.
class DownloaderLibrary {
 public:
  // Empty when the library is missing or makes no object. Release it before this object goes.
  ComPtr<IDownloader> CreateDownloader();

 private:
  DownloaderCreateFunction GetCreateFunction();

  CriticalSection lock_;
  bool load_tried_ = false;
  YDllHolder library_;
  DownloaderCreateFunction create_ = nullptr;
};
