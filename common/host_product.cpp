#include "common/host_product.h"

#include <windows.h>

#include <algorithm>

#include "common/files.h"
#include "common/paths.h"
#include "common/registry.h"
#include "common/text.h"

namespace {

enum class Value { kFolder, kFileInFolder };

struct Product {
  int id;
  const wchar_t* key;
  const wchar_t* value_name;
  Value value = Value::kFolder;
  REGSAM access = kRead32BitView;
};

// In the order of probing: of two products in one folder, the later wins.
constexpr Product kProducts[] = {
    {kProductSuite, L"SOFTWARE\\corvane\\Antivirus", L"ProgramPath"},
    {kProductModuvant, L"SOFTWARE\\Gearhaus\\Moduvant", L"AppPath"},
    {kProductYbasesrv, L"SOFTWARE\\ybasesrv", L"ProgramPath"},
    {kProductYdesk, L"SOFTWARE\\Drovik\\ydesk", L"ProgramPath"},
    {kProductHalvex, L"SOFTWARE\\Halvex", L"Install Path", Value::kFolder,
     KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY},
    {kProductYwifi, L"SOFTWARE\\corvane\\Ywifi", L"WorkPath"},
    {kProductSorrel, L"SOFTWARE\\Sorrel", L"ProgramPath"},
    {kProductPagora, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pagora",
     L"UninstallString", Value::kFileInFolder},
    {kProductQrpc, L"SOFTWARE\\qrpc", L"ProgramPath", Value::kFileInFolder},
    {kProductPictora, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pictora",
     L"UninstallString", Value::kFileInFolder},
};

std::wstring Comparable(std::wstring_view path) {
  return ToLower(path.substr(0, path.find_last_not_of(L'\\') + 1));
}

}  // namespace

int GetHostProductId() {
  static const int id = IdentifyHostProduct(GetModuleFilePath(nullptr));
  return id;
}

int IdentifyHostProduct(std::wstring_view host_path) {
  const std::wstring host = Comparable(host_path);
  int id = kProductSuite;
  size_t longest = 0;
  for (const Product& product : kProducts) {
    std::wstring folder;
    if (host.empty() || !GetProductInstallFolder(product.id, folder) || folder.empty()) continue;
    folder = Comparable(folder);
    if (!host.starts_with(folder) || folder.size() < longest) continue;
    longest = folder.size();
    const bool tagged =
        product.id == kProductQrpc && FileExists(folder + L"\\product_tag_qrpc_ch.tag");
    id = tagged ? kProductQrpcTagged : product.id;
  }
  return id;
}

bool GetProductInstallFolder(int id, std::wstring& folder) {
  if (id == kProductQrpcTagged) id = kProductQrpc;
  const auto* product = std::find_if(std::begin(kProducts), std::end(kProducts),
                                     [id](const Product& row) { return row.id == id; });
  YRegKey key;
  wchar_t buffer[MAX_PATH];
  DWORD length = MAX_PATH;
  if (product == std::end(kProducts) ||
      !key.Open(HKEY_LOCAL_MACHINE, product->key, product->access) ||
      RegQueryStringValue(key.get(), product->value_name, length, buffer) != ERROR_SUCCESS ||
      !buffer[0]) {
    return false;
  }

  std::wstring value = buffer;
  if (product->value == Value::kFileInFolder) {
    std::replace(value.begin(), value.end(), L'/', L'\\');
    const size_t separator = value.rfind(L'\\');
    if (separator == value.npos) return false;
    value.resize(separator);
  }
  folder = std::move(value);
  return true;
}
