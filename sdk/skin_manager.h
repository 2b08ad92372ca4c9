#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>

// The suite's skin manager. Besides handing out these objects, the library is a resource module.
// A resource type is a text such as "xml" or "png", or the number RT_BITMAP.

inline constexpr wchar_t kSkinManagerFileName[] = L"yskinmgr.dll";

// Makes the two resource objects, which share one class id.
inline constexpr char kSkinManagerEntryName[] = "DllGetClassObject";
using SkinManagerEntry = HRESULT(WINAPI*)(REFCLSID class_id, REFIID interface_id, void** object);
inline constexpr CLSID kSkinManagerClassId = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The module key of the resources that all modules share.
inline constexpr wchar_t kCommonSkinModuleKey[] = L"common";

// The current theme's resources, module by module.
struct ISkinModuleResources : IUnknown {
  static constexpr IID kId = {
      0xE8A2EC03, 0x39A6, 0x4481, {0xA3, 0xF5, 0x2A, 0x0F, 0x7E, 0xFB, 0x90, 0x37}};

  virtual void STDMETHODCALLTYPE Unused3() = 0;
  virtual void STDMETHODCALLTYPE Unused4() = 0;
  virtual void STDMETHODCALLTYPE Unused5() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResource(const wchar_t* module_key, const wchar_t* type,
                                                UINT id, IStream** stream) = 0;
};

// Resources by their number alone. A skin manager need not have this object.
struct ISkinNumberedResources : IUnknown {
  static constexpr IID kId = {
      0x38F52A6D, 0x5429, 0x414D, {0x93, 0xF6, 0xD7, 0xD0, 0xC2, 0x16, 0x76, 0xAC}};

  virtual void STDMETHODCALLTYPE Unused3() = 0;
  virtual void STDMETHODCALLTYPE Unused4() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResource(const wchar_t* type, UINT id, IStream** stream) = 0;
};

struct SkinThemeInfo {
  int32_t version = 1;
  int32_t color_level = 0;  // Which set of colours suits the theme.
  wchar_t descriptions[4][MAX_PATH] = {};
};
static_assert(offsetof(SkinThemeInfo, color_level) == 4);
static_assert(offsetof(SkinThemeInfo, descriptions) == 8 && sizeof(SkinThemeInfo) == 2088);

// Reached through ISkinModuleResources::QueryInterface.
struct ISkinTheme : IUnknown {
  static constexpr IID kId = {
      0x7E408C5B, 0x7AD3, 0x471E, {0x9E, 0x96, 0x80, 0xCA, 0x6F, 0x67, 0x83, 0xB8}};

  virtual void STDMETHODCALLTYPE Unused3() = 0;
  virtual void STDMETHODCALLTYPE Unused4() = 0;
  virtual void STDMETHODCALLTYPE Unused5() = 0;
  virtual void STDMETHODCALLTYPE Unused6() = 0;
  virtual void STDMETHODCALLTYPE Unused7() = 0;
  virtual void STDMETHODCALLTYPE Unused8() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetThemeInfo(SkinThemeInfo* info) = 0;
};
