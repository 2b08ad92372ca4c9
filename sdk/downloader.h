#pragma once

#include <windows.h>

// The suite's downloader library.

inline constexpr wchar_t kDownloaderLibrary[] = L"ytoolupd.dll";

inline constexpr char kDownloaderCreateExport[] = "CreateInstance";
using DownloaderCreateFunction = HRESULT(__cdecl*)(const GUID& interface_id, void** object);

inline constexpr GUID kDownloaderId = {
    0x6A91A7C9, 0x5EE8, 0x4631, {0x89, 0x15, 0x6F, 0xE3, 0x74, 0xAE, 0x42, 0x87}};

// The downloader expects this value; what it means is its own affair.
inline constexpr int kDownloaderOption = 15;

// Asked on the downloading thread.
class IProgress {
 public:
  // In the destructor's place. The object belongs to whoever downloads.
  virtual void* DestructorSlot(unsigned /*flags*/) { return this; }

  // The downloader gives up when this answers 1.
  virtual BOOL IsCancelled() = 0;

 protected:
  ~IProgress() = default;
};

// One download, whose bytes are thrown away.
class IDownloader {
 public:
  virtual void UnusedSlot0() {}
  virtual void UnusedSlot1() {}
  virtual void SetOption(int option) = 0;
  virtual void UnusedSlot3() {}
  virtual void UnusedSlot4() {}
  virtual void UnusedSlot5() {}
  virtual void UnusedSlot6() {}
  virtual void SetProgress(IProgress* progress) = 0;

  // Returns when the download has ended.
  virtual HRESULT Download(const wchar_t* url) = 0;
  virtual int GetState() = 0;
  virtual void UnusedSlot10() {}
  virtual void UnusedSlot11() {}
  virtual void UnusedSlot12() {}
  virtual void UnusedSlot13() {}
  virtual void UnusedSlot14() {}
  virtual void UnusedSlot15() {}
  virtual void UnusedSlot16() {}
  virtual void Release() = 0;

 protected:
  ~IDownloader() = default;
};
