#include "netengine/identification/query_software_wrap.h"

#include <utility>

#include "common/paths.h"
#include "common/settings.h"
#include "common/text.h"

bool YYfcDetectorWrap::Init() {
  if (!library_.module()) library_.Load(GetModuleFolder(GetThisModule()) + kDetectorLibrary);
  const auto get_class_object =
      library_.GetExport<DetectorClassObjectFunction>(kDetectorClassObjectExport);
  void* factory = nullptr;
  if (!get_class_object ||
      get_class_object(kDetectorClassId, kDetectorFactoryId, &factory) != S_OK || !factory) {
    return false;
  }
  factory_ = static_cast<IYfcDetectorFactory*>(factory);
  if (factory_->Init(0) != S_OK) return false;

  void* detector = nullptr;
  factory_->GetComponent(kDetectorId, &detector);
  detector_ = static_cast<IYfcDetector*>(detector);
  return detector_ != nullptr;
}

void YYfcDetectorWrap::Uninit() {
  if (auto* detector = std::exchange(detector_, nullptr)) detector->Uninit(0);
  if (auto* factory = std::exchange(factory_, nullptr)) factory->Uninit(0);
}

bool YQuerySoftwareWrap::Init() {
  access_key_ = Utf8ToWide(GetSettings().detector_access_key);
  if (access_key_.empty() || !wrap_.Init()) return false;
  wrap_.detector()->Init(0);
  return true;
}

void YQuerySoftwareWrap::Uninit() { wrap_.Uninit(); }

HRESULT YQuerySoftwareWrap::Query(std::span<const std::wstring> paths,
                                  std::vector<YSoftIdentity>& results, QueryScope scope) {
  if (!wrap_.detector()) return E_FAIL;
  return QueryDetector(*wrap_.detector(), access_key_, paths, results, scope);
}
