#include "suite/product_config.h"

#include <memory>
#include <utility>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/text.h"

namespace gx {
namespace {

struct YFuncCallBack final : IDomainTransfer::IFuncCallBack {
  void SetAddress(const wchar_t* text) override {
    CatchAll([&] { address = ViewOf(text); });
  }
  void SetDomain(const wchar_t* text) override {
    CatchAll([&] { domain = ViewOf(text); });
  }

  std::wstring address;
  std::wstring domain;
};

std::unique_ptr<DomainUtil> LoadDomainUtil(IProductConfig& config) {
  auto util = std::make_unique<DomainUtil>();
  // Without an install folder the name alone is no full path, and nothing is loaded.
  util->library.Load(std::wstring{config.GetInstallFolder()} + IDomainTransfer::kLibraryName);
  util->library.MarkBorrowed();
  const auto get_class_object =
      util->library.GetExport<IDomainTransfer::GetClassObjectFunction>(IDomainTransfer::kExport);
  if (get_class_object) get_class_object(IDomainTransfer::kClassId, util->object.put());
  if (!util->object || !util->object->Init(&config)) return nullptr;
  return util;
}

struct ConfiguredUtil {
  YPelmoraProductConfig config;
  std::unique_ptr<DomainUtil> util = LoadDomainUtil(config);
};

// No owner type: unloading must not call the library, and a configuration that a stuck call still
// uses is never released.
ConfiguredUtil* configured = nullptr;

}  // namespace

const DomainUtil* YPelmoraProductConfig::GetInstance() {
  if (!configured) configured = new ConfiguredUtil;
  return configured->util.get();
}

void YPelmoraProductConfig::ReleaseInstance() { delete std::exchange(configured, nullptr); }

YPelmoraProductConfig::YPelmoraProductConfig()
    : install_folder_(GetProductInstallPath()), data_folder_(install_folder_ + L"data") {}

std::wstring TransferDomain(const DomainUtil* util, const std::wstring& address) {
  YFuncCallBack answer;
  const bool rewritten = util && util->object->TransferDomain(address.c_str(), &answer);
  return rewritten ? answer.address : address;
}

}  // namespace gx
