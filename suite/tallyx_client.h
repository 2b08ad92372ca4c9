#pragma once

#include <windows.h>

#include "common/host_product.h"
#include "common/win/com_ptr.h"
#include "sdk/tallyx.h"

// Finds the usage-report library in the general search order; null when there is none. A library
// loaded here is never freed.
HMODULE LoadTallyxDll();

// The report object for one report, from wherever the given product keeps the library.
class YTallyxClientLoader {
 public:
  explicit YTallyxClientLoader(int host_product_id);

  // Null when reports cannot be sent.
  ITallyxReport* report() const { return report_.get(); }

  void Release() { report_.reset(); }

 private:
  ComPtr<ITallyxReport> report_;
};

// The same by the general search order, whichever product is the host.
class YTallyxModule : public YTallyxClientLoader {
 public:
  YTallyxModule() : YTallyxClientLoader(kProductSuite) {}
};
