#pragma once

#include "common/win/com_ptr.h"
#include "common/win/handles.h"
#include "sdk/skin_manager.h"
#include "tgwin/resources/extra_resource.h"

// The bridge to the suite's skin manager. For the window thread only.
class ZelSkinManager final : public ITgExtraResource {
 public:
  static ZelSkinManager& Instance();

  ZelSkinManager() = default;
  ZelSkinManager(const ZelSkinManager&) = delete;
  ZelSkinManager& operator=(const ZelSkinManager&) = delete;
  ~ZelSkinManager();

  // True when the library and its object for module resources are held, from now or from before.
  bool Load();

  // Lets the objects and the library go. Load takes them again.
  void Unload();

  // Null until Load has found it.
  HMODULE library() const { return library_.get(); }

  // Which level of the colour table suits the current theme.
  int GetColorLevel() const;

  bool GetModuleResource(const wchar_t* type, UINT id, IStream** stream) override;
  bool GetCommonResource(const wchar_t* type, UINT id, IStream** stream) override;
  bool GetResourceById(const wchar_t* type, UINT id, IStream** stream) override;

 private:
  bool GetResourceOf(const wchar_t* module_key, const wchar_t* type, UINT id, IStream** stream);

  UniqueModule library_;  // Given back by Unload only: see the destructor.
  ComPtr<ISkinNumberedResources> numbered_resources_;
  ComPtr<ISkinModuleResources> module_resources_;
};
