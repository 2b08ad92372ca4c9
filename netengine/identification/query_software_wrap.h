#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "common/dll_holder.h"
#include "netengine/processes/process_row.h"
#include "sdk/file_detector.h"

enum class QueryScope { kLocalAndNetwork, kLocalOnly };

// The file-state detector's library and the two objects that it hands out.
class YYfcDetectorWrap {
 public:
  // False when the library, its export or one of the objects cannot be had.
  bool Init();
  void Uninit();

  // Null unless Init has succeeded.
  IYfcDetector* detector() const { return detector_; }

 private:
  YDllHolder library_;
  IYfcDetectorFactory* factory_ = nullptr;
  IYfcDetector* detector_ = nullptr;
};

// Asks the file-state detector which programs some image paths belong to. One thread at a time.
class YQuerySoftwareWrap {
 public:
  // Without the access key of the settings the detector counts as missing.
  bool Init();
  void Uninit();

  // Answers the detector's result, or E_FAIL without a detector or without paths. On success there
  // are as many results as the detector gave answers, each at the position of its path; a path
  // that it does not know has a fresh identity.
  HRESULT Query(std::span<const std::wstring> paths, std::vector<YSoftIdentity>& results,
                QueryScope scope);

 private:
  YYfcDetectorWrap wrap_;
  std::wstring access_key_;
};
