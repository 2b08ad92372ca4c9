// Stands in for the suite's skin manager. The default theme is this library's own resources. Files
// in data\theme beside it lay another theme over that:
//
//   <module key>\<id>.<type>   a resource for one module, or under "common" for all
//   <id>.<type>                a resource by its number alone
//   theme.ini                  section [theme]: "level" is the colour level; a negative one fails

#include "sdk/skin_manager.h"

#include <atomic>
#include <string>

#include "common/exception_barrier.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/win/streams.h"

namespace sim {
namespace {

std::wstring GetThemeFolder() { return GetModuleFolder(GetThisModule()) + L"data\\theme\\"; }

HRESULT OpenThemeFile(const wchar_t* module_key, const wchar_t* type, UINT id, IStream** stream) {
  *stream = nullptr;
  return CatchAll(E_OUTOFMEMORY, [&] {
    const std::wstring folder =
        GetThemeFolder() + (module_key ? AddTrailingSlash(module_key) : L"");
    const wchar_t* extension = IS_INTRESOURCE(type) ? L"bmp" : type;
    const auto bytes = ReadWholeFile(Format(L"%s%u.%s", folder, id, extension));
    if (bytes) *stream = MakeMemoryStream(*bytes).release();
    return *stream ? S_OK : E_FAIL;
  });
}

// An object that lives as long as the library. It counts its references only to show them.
template <typename Interface>
class StaticObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    *object = (id == Interface::kId || id == IID_IUnknown) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }
  void STDMETHODCALLTYPE Unused3() override {}
  void STDMETHODCALLTYPE Unused4() override {}

 private:
  std::atomic<ULONG> references_ = 0;
};

class Theme : public StaticObject<ISkinTheme> {
 public:
  void STDMETHODCALLTYPE Unused5() override {}
  void STDMETHODCALLTYPE Unused6() override {}
  void STDMETHODCALLTYPE Unused7() override {}
  void STDMETHODCALLTYPE Unused8() override {}

  HRESULT STDMETHODCALLTYPE GetThemeInfo(SkinThemeInfo* info) override {
    if (info->version != SkinThemeInfo{}.version) return E_INVALIDARG;
    return CatchAll(E_OUTOFMEMORY, [&] {
      const std::wstring path = GetThemeFolder() + L"theme.ini";
      info->color_level =
          static_cast<int>(GetPrivateProfileIntW(L"theme", L"level", 1, path.c_str()));
      return info->color_level < 0 ? E_FAIL : S_OK;
    });
  }
};

class ModuleResources : public StaticObject<ISkinModuleResources> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == ISkinTheme::kId) return theme_.QueryInterface(id, object);
    return StaticObject::QueryInterface(id, object);
  }
  void STDMETHODCALLTYPE Unused5() override {}

  HRESULT STDMETHODCALLTYPE GetResource(const wchar_t* module_key, const wchar_t* type, UINT id,
                                        IStream** stream) override {
    return OpenThemeFile(module_key, type, id, stream);
  }

 private:
  Theme theme_;
};

class NumberedResources : public StaticObject<ISkinNumberedResources> {
 public:
  HRESULT STDMETHODCALLTYPE GetResource(const wchar_t* type, UINT id, IStream** stream) override {
    return OpenThemeFile(nullptr, type, id, stream);
  }
};

ModuleResources module_resources;
NumberedResources numbered_resources;

}  // namespace
}  // namespace sim

// The objects are lent: the caller takes a reference of its own.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID class_id, REFIID interface_id, void** object) {
  *object = nullptr;
  if (class_id != kSkinManagerClassId) return CLASS_E_CLASSNOTAVAILABLE;
  if (interface_id == ISkinModuleResources::kId) *object = &sim::module_resources;
  if (interface_id == ISkinNumberedResources::kId) *object = &sim::numbered_resources;
  return *object ? S_OK : E_NOINTERFACE;
}
