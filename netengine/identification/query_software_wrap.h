#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "common/dll_holder.h"
#include "netengine/identification/detector_query.h"
#include "netengine/processes/process_row.h"
#include "sdk/file_detector.h"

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

  // See QueryDetector. E_FAIL without a detector.
  HRESULT Query(std::span<const std::wstring> paths, std::vector<YSoftIdentity>& results,
                QueryScope scope);

 private:
  YYfcDetectorWrap wrap_;
  std::wstring access_key_;
};
