/*
 * Builds the table of skins from XML and hands them out by name. An element's tag picks the kind
 * of skin, the new object reads the element itself, and the table owns the result. The common
 * skins are loaded first, since that empties the table; the second resource then replaces skins of
 * the same name. Images are prepared on lookup.
 */
#include "tgwin/skins/skin_table.h"

#include <map>
#include <vector>

#include "common/win/module_static.h"
#include "tgwin/core/markup.h"
#include "tgwin/resources/res_manager.h"
#include "tgwin/skins/bitmap_skins.h"
#include "tgwin/skins/file_skins.h"
#include "tgwin/skins/gradient_skins.h"
#include "tgwin/skins/jpg_skin.h"
#include "tgwin/skins/png_skin.h"

namespace {

constexpr UINT kCommonSkinsResource = 60000;
constexpr UINT kOwnSkinsResource = 61015;

struct SkinKind {
  std::string_view tag;
  std::unique_ptr<CTgSkinBase> (*create)();
};

template <typename Skin>
constexpr SkinKind kKind = {
    Skin::kTag, []() -> std::unique_ptr<CTgSkinBase> { return std::make_unique<Skin>(); }};

// CreateSkin compares tags exactly. A new kind needs a `kTag`, a default constructor and an entry
// here.
constexpr SkinKind kKinds[] = {
    kKind<CTgImageSkin>,         kKind<CTgSkinImgFrame>,  kKind<CTgSkinButton>,
    kKind<CTgSkinImgHorzExtend>, kKind<CTgSkinGradation>, kKind<CTgPngSkin>,
    kKind<CTgJpgSkin>,           kKind<CTgNormalPngSkin>, kKind<CTgNormalJPGSkin>,
};

auto& Skins() {
  static ModuleStatic<std::map<std::string, std::unique_ptr<CTgSkinBase>, std::less<>>> skins;
  return *skins;
}

bool AddResource(UINT id, TgSkinTable::Duplicates duplicates) {
  std::vector<std::string> texts;
  if (!TgResManager::Instance().LoadXmlAll(id, texts)) return false;
  TgSkinTable::AddSkins(texts, duplicates);
  return true;
}

}  // namespace

CTgSkinBase* TgSkinTable::Find(std::string_view name) {
  const auto found = Skins().find(name);
  if (found == Skins().end()) return nullptr;
  // The answer is not used: a skin that has no image to draw is still returned.
  found->second->PrepareImage();
  return found->second.get();
}

std::unique_ptr<CTgSkinBase> TgSkinTable::CreateSkin(std::string_view tag) {
  for (const SkinKind& kind : kKinds) {
    if (kind.tag == tag) return kind.create();
  }
  return nullptr;
}

bool TgSkinTable::LoadCommonSkins() {
  Clear();
  return AddResource(kCommonSkinsResource, Duplicates::kIgnored);
}

bool TgSkinTable::LoadSkins61015() { return AddResource(kOwnSkinsResource, Duplicates::kReplace); }

void TgSkinTable::AddSkins(std::span<const std::string> texts, Duplicates duplicates) {
  TgForEachDefinition(texts, "skins", [&](const TiXmlElement& element) {
    const char* name = element.Attribute("name");
    // With kIgnored the first definition of a name stays, with kReplace the last, even within one
    // resource.
    if (!name || !*name || (duplicates == Duplicates::kIgnored && Skins().contains(name))) return;
    std::unique_ptr<CTgSkinBase> skin = CreateSkin(element.Value());
    // An unknown tag leaves a skin already stored under the name as it was.
    if (!skin) return;
    skin->Load(&element);
    Skins()[name] = std::move(skin);
  });
}

void TgSkinTable::Clear() { Skins().clear(); }
