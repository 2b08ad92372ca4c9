#include "tgwin/resources/skin_manager.h"

#include <string>

#include "common/host_product.h"
#include "common/library_search.h"
#include "common/paths.h"
#include "common/registry.h"
#include "common/win/module_static.h"

namespace {

constexpr wchar_t kModuleKey[] = L"YNetOptimizeTab";
constexpr int kDefaultColorLevel = 1;

std::wstring ReadSuiteWorkFolder() {
  YRegKey key;
  wchar_t path[MAX_PATH];
  DWORD length = std::size(path);
  if (!key.Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Corvane\\Antivirus",
                KEY_QUERY_VALUE | KEY_WOW64_32KEY) ||
      RegQueryStringValue(key.get(), L"WorkPath", length, path) != ERROR_SUCCESS || length == 0) {
    return {};
  }
  return AddTrailingSlash(path);
}

// Without a work folder the first step is skipped: the name alone is the last step's.
UniqueModule LoadSkinLibrary() {
  const std::wstring host_folder = GetModuleFolder(nullptr);
  const std::wstring folders[] = {
      GetHostProductId() == kProductSuite ? ReadSuiteWorkFolder() : host_folder, host_folder};
  for (const std::wstring& folder : folders) {
    if (UniqueModule library{LoadLibraryAt(folder + kSkinManagerFileName)}) return library;
  }
  return UniqueModule{LoadLibraryByName(kSkinManagerFileName)};
}

// The entry lends its objects: whoever keeps one takes a reference.
template <typename Interface>
ComPtr<Interface> TakeObject(SkinManagerEntry entry) {
  ComPtr<Interface> object;
  entry(kSkinManagerClassId, Interface::kId, object.put_void());
  if (object) object->AddRef();
  return object;
}

}  // namespace

ZelSkinManager& ZelSkinManager::Instance() {
  static ModuleStatic<ZelSkinManager> manager;
  return *manager;
}

// The instance goes when the module is unloaded, under the loader lock, maybe on a thread that was
// given up. Calling the library there would run its code inside our detach, so what Unload did not
// give back on the host's thread stays for what is left of the process.
ZelSkinManager::~ZelSkinManager() {
  static_cast<void>(numbered_resources_.release());
  static_cast<void>(module_resources_.release());
  static_cast<void>(library_.release());
}

void ZelSkinManager::Unload() {
  numbered_resources_.reset();
  module_resources_.reset();
  library_.reset();
}

bool ZelSkinManager::Load() {
  if (library_ && module_resources_) return true;
  numbered_resources_.reset();  // A failed attempt may have left it, from another library.
  library_ = LoadSkinLibrary();
  if (!library_) return false;
  const auto entry = GetExport<SkinManagerEntry>(library_.get(), kSkinManagerEntryName);
  if (!entry) return false;
  module_resources_ = TakeObject<ISkinModuleResources>(entry);
  numbered_resources_ = TakeObject<ISkinNumberedResources>(entry);
  return static_cast<bool>(module_resources_);
}

int ZelSkinManager::GetColorLevel() const {
  ComPtr<ISkinTheme> theme;
  if (module_resources_) module_resources_->QueryInterface(ISkinTheme::kId, theme.put_void());
  SkinThemeInfo info;
  return theme && SUCCEEDED(theme->GetThemeInfo(&info)) ? info.color_level : kDefaultColorLevel;
}

bool ZelSkinManager::GetModuleResource(const wchar_t* type, UINT id, IStream** stream) {
  return GetResourceOf(kModuleKey, type, id, stream);
}

bool ZelSkinManager::GetCommonResource(const wchar_t* type, UINT id, IStream** stream) {
  return GetResourceOf(kCommonSkinModuleKey, type, id, stream);
}

bool ZelSkinManager::GetResourceById(const wchar_t* type, UINT id, IStream** stream) {
  *stream = nullptr;
  if (numbered_resources_) numbered_resources_->GetResource(type, id, stream);
  return *stream != nullptr;
}

bool ZelSkinManager::GetResourceOf(const wchar_t* module_key, const wchar_t* type, UINT id,
                                   IStream** stream) {
  *stream = nullptr;
  if (module_resources_) module_resources_->GetResource(module_key, type, id, stream);
  return *stream != nullptr;
}
