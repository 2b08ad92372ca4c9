#include "suite/tallyx_client.h"

#include <string>

#include "common/library_search.h"
#include "common/paths.h"
#include "common/registry.h"

namespace {

// Where a product keeps the library.
struct SearchOrder {
  const wchar_t* relative_path;
  bool also_beside_host;
  const wchar_t* install_key;
  const wchar_t* install_value;
};

constexpr SearchOrder kGeneralOrder = {L"operation\\cas\\ytallyx.dll", true,
                                       L"SOFTWARE\\corvane\\Antivirus", L"ProgramPath"};
constexpr SearchOrder kHalvexOrder = {L"ytallyx.dll", false, L"SOFTWARE\\Halvex", L"Install Path"};
constexpr SearchOrder kModuvantOrder = {L"ysoft\\ytallyx.dll", false,
                                        L"SOFTWARE\\Gearhaus\\Moduvant", L"AppPath"};

constexpr size_t kShortestFolder = std::wstring_view(L"C:").size();

HMODULE LoadFromInstallFolder(const SearchOrder& order) {
  YRegKey key;
  std::wstring folder;
  DWORD type = REG_NONE;
  const bool found = key.Open(HKEY_LOCAL_MACHINE, order.install_key) &&
                     key.QueryString(order.install_value, folder, &type);
  if (!found || type != REG_SZ || folder.size() < kShortestFolder) return nullptr;
  return LoadLibraryAt(AddTrailingSlash(folder) + order.relative_path);
}

HMODULE Search(const SearchOrder& order) {
  HMODULE library = GetModuleHandleW(tallyx::kLibraryName);
  if (library) return library;

  const std::wstring host_folder = GetModuleFolder(nullptr);
  library = LoadLibraryAt(host_folder + order.relative_path);
  if (!library && order.also_beside_host) {
    library = LoadLibraryAt(host_folder + tallyx::kLibraryName);
  }
  if (!library) library = LoadFromInstallFolder(order);
  if (!library) library = LoadLibraryByName(order.relative_path);
  return library;
}

HMODULE LoadForProduct(int host_product_id) {
  switch (host_product_id) {
    case kProductHalvex:
      return Search(kHalvexOrder);
    case kProductModuvant:
      return Search(kModuvantOrder);
    default:
      return LoadTallyxDll();
  }
}

}  // namespace

HMODULE LoadTallyxDll() { return Search(kGeneralOrder); }

YTallyxClientLoader::YTallyxClientLoader(int host_product_id) {
  const auto get_interface = GetExport<tallyx::GetExportInterfaceFunction>(
      LoadForProduct(host_product_id), tallyx::kExport);
  if (get_interface) report_.reset(get_interface(tallyx::kReportInterfaceId));
  if (report_ && !report_->Init()) Release();
}
