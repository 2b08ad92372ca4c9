#pragma once

#include <string>
#include <string_view>

// The maker's products whose executables may host this module.
enum HostProductId : int {
  kProductSuite = 0,  // Also when no product's folder holds the host.
  kProductHalvex = 1,
  kProductModuvant = 2,
  kProductYwifi = 3,
  kProductYbasesrv = 5,
  kProductSorrel = 8,
  kProductPagora = 9,
  kProductYdesk = 10,
  kProductPictora = 17,
  kProductQrpcTagged = 18,
  kProductQrpc = 101,
};

// The product that hosts this process. Worked out once.
int GetHostProductId();

// The product with the longest install folder that `host_path` begins with.
int IdentifyHostProduct(std::wstring_view host_path);

// False when the product is unknown or not installed.
bool GetProductInstallFolder(int id, std::wstring& folder);
