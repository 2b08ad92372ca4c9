#pragma once

#include <string>

#include "common/dll_holder.h"
#include "common/win/com_ptr.h"
#include "sdk/domain_transfer.h"

namespace gx {

// The domain-transfer library, which is never freed, and its object.
struct DomainUtil {
  YDllHolder library;
  ComPtr<IDomainTransfer> object;
};

// The product's folders, as the domain-transfer library asks for them.
class YPelmoraProductConfig final : public IProductConfig {
 public:
  // Loads the library on the first call, and never tries again until ReleaseInstance. Null when
  // that failed. Both are for one thread at a time, which no call of the library may still be on.
  static const DomainUtil* GetInstance();

  // Releases the library's object; the library stays loaded.
  static void ReleaseInstance();

  YPelmoraProductConfig();

  int GetProductCode() override { return 1; }
  const wchar_t* GetDataFolder() override { return data_folder_.c_str(); }
  const wchar_t* GetInstallFolder() override { return install_folder_.c_str(); }
  int GetOptions() override { return 0; }

 private:
  std::wstring install_folder_;
  std::wstring data_folder_;
};

// The address as the library rewrites it; unchanged when it does not, or `util` is null.
std::wstring TransferDomain(const DomainUtil* util, const std::wstring& address);

}  // namespace gx
