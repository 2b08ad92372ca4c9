#include "tgwin/resources/res_manager.h"

#include <utility>

#include "common/library_search.h"
#include "common/paths.h"
#include "common/win/gdi_plus.h"
#include "common/win/module_resource.h"
#include "common/win/streams.h"

namespace {

UniqueBitmap DecodeOnWhite(std::string_view bytes) {
  const auto image = DecodeImage(bytes);
  UniqueBitmap bitmap;
  if (!image || image->GetHBITMAP(Gdiplus::Color::White, bitmap.put()) != Gdiplus::Ok) return {};
  return bitmap;
}

}  // namespace

TgResManager& TgResManager::Instance() {
  static TgResManager manager;
  return manager;
}

void TgResManager::LoadResourceModule(const std::wstring& path) {
  FreeResourceModule();
  resource_module_ = LoadLibraryAt(path, kResourcesOnly);
}

void TgResManager::FreeResourceModule() {
  if (resource_module_) FreeLibrary(std::exchange(resource_module_, nullptr));
}

bool TgResManager::LoadXmlAll(UINT id, std::vector<std::string>& texts) const {
  const auto add = [&](std::string_view text) {
    if (!text.empty()) texts.emplace_back(text);
  };
  add(AskProvider(&ITgExtraResource::GetModuleResource, kTgXmlType, id));
  for (const HMODULE module : ModulesFor(id)) {
    add(ReadModuleResource(module, MAKEINTRESOURCEW(id), kTgXmlType));
  }
  return !texts.empty();
}

bool TgResManager::LoadData(UINT id, const wchar_t* type, std::string& bytes,
                            bool allow_provider) const {
  bytes.clear();
  if (allow_provider) {
    bytes = AskProvider(&ITgExtraResource::GetModuleResource, type, id);
    if (bytes.empty()) bytes = AskProvider(&ITgExtraResource::GetResourceById, type, id);
  }
  for (const HMODULE module : ModulesFor(id)) {
    if (bytes.empty()) bytes = ReadModuleResource(module, MAKEINTRESOURCEW(id), type);
  }
  return !bytes.empty();
}

bool TgResManager::LoadBitmap(UINT id, UniqueBitmap& bitmap) const {
  for (const Request request :
       {&ITgExtraResource::GetCommonResource, &ITgExtraResource::GetModuleResource}) {
    bitmap = DecodeOnWhite(AskProvider(request, RT_BITMAP, id));
    if (bitmap) return true;
  }
  for (const HMODULE module : ModulesFor(id)) {
    bitmap.reset(::LoadBitmapW(module, MAKEINTRESOURCEW(id)));
    if (bitmap) return true;
  }
  return false;
}

std::string TgResManager::AskProvider(Request request, const wchar_t* type, UINT id) const {
  ComPtr<IStream> stream;
  if (!provider_ || !(provider_->*request)(type, id, stream.put()) || !stream) return {};
  return ReadStream(*stream);
}

std::vector<HMODULE> TgResManager::ModulesFor(UINT id) const {
  // A module numbers its resources with 16 bits: a larger id would be cut to another resource's.
  if (!IS_INTRESOURCE(id)) return {};
  if (!resource_module_) return {GetThisModule()};
  return {resource_module_, GetThisModule()};
}
