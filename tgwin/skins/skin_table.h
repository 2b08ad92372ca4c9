#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tgwin/skins/skin.h"

// The skins by name. For the window thread only.
class TgSkinTable {
 public:
  // What happens to a definition whose name is taken.
  enum class Duplicates { kIgnored, kReplace };

  // The skin, prepared for drawing; null for an unknown name. The next load may delete it, so
  // controls look their skins up each time.
  static CTgSkinBase* Find(std::string_view name);

  // Null when no kind of skin has that tag.
  static std::unique_ptr<CTgSkinBase> CreateSkin(std::string_view tag);

  // Replaces the table by resource 60000, or lays resource 61015 over it. False when no source has
  // the resource.
  static bool LoadCommonSkins();
  static bool LoadSkins61015();

  static void AddSkins(std::span<const std::string> texts, Duplicates duplicates);
  static void Clear();
};
