#include "tgwin/setup.h"

#include <system_error>

#include "common/paths.h"
#include "common/suite_use.h"
#include "common/win/critical_section.h"
#include "tgwin/pools/image_pools.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/resources/skin_manager.h"
#include "tgwin/skins/skin_table.h"
#include "tgwin/styles/color.h"
#include "tgwin/styles/strings.h"
#include "tgwin/styles/style.h"

namespace {

// No other lock of the framework is taken inside this one.
CriticalSection& SetupLock() {
  static CriticalSection lock;
  return lock;
}

// With the last panel, on the host's thread: the framework asks nothing of them without one.
void ReleaseSkinManager() {
  const ScopedLock lock{SetupLock()};
  TgResManager& resources = TgResManager::Instance();
  resources.SetProvider(nullptr);
  resources.FreeResourceModule();
  ZelSkinManager::Instance().Unload();
}

[[maybe_unused]] const bool released_with_last_panel = SuiteUse::OnLastGone(&ReleaseSkinManager);

}  // namespace

bool TgSetupResources() {
  const ScopedLock lock{SetupLock()};
  ZelSkinManager& skin_manager = ZelSkinManager::Instance();
  if (!skin_manager.Load()) {
    const DWORD error = GetLastError();
    throw std::system_error{static_cast<int>(error), std::system_category()};
  }
  TgResManager& resources = TgResManager::Instance();
  // The file that the bridge has loaded, for its resources.
  std::wstring path;
  GetModuleFileNameLong(skin_manager.library(), path);
  resources.LoadResourceModule(path);
  resources.SetProvider(&skin_manager);
  TgString::Load();
  TgReloadSkinResources();
  return true;
}

void TgReloadSkinResources() {
  const ScopedLock lock{SetupLock()};
  const int color_level = ZelSkinManager::Instance().GetColorLevel();
  TgPngPool::Instance().Clear();
  TgBmpPool::Instance().Clear();
  TgJpgPool::Instance().Clear();
  TgSkinPool::Instance().Clear();
  TgColorTable::Load(color_level);
  TgSkinTable::LoadCommonSkins();
  TgStyle::LoadCommonStyles();
}
