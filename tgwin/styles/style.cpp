/*
 * Reads style classes from XML into a map and finds them by name, falling back to a default style.
 * LoadCommonStyles starts the map anew and LoadStyles61016 adds to it, so their order matters.
 * OnLoaded copies the colours of the colour set with the style's name, so later changes to the
 * colour table do not reach a loaded style.
 */
#include "tgwin/styles/style.h"

#include <map>
#include <vector>

#include "tgwin/core/markup.h"
#include "tgwin/resources/res_manager.h"

namespace {

constexpr UINT kCommonStylesResource = 60001;
constexpr UINT kModuleStylesResource = 61016;

const TgWord<const wchar_t*> kCursors[] = {{"hand", IDC_HAND}, {"arrow", IDC_ARROW}};

std::map<std::string, TgStyle, std::less<>>& Styles() {
  static std::map<std::string, TgStyle, std::less<>> styles;
  return styles;
}

bool AddResource(UINT id) {
  std::vector<std::string> texts;
  TgResManager::Instance().LoadXmlAll(id, texts);
  return TgStyle::AddStyles(texts);
}

// Without DT_MODIFYSTRING, which would let DrawText write past the end of a control's text.
UINT ParseTextMode(std::string_view value) { return TgParseHex(value) & ~DT_MODIFYSTRING; }

}  // namespace

const TgStyle& TgStyle::Find(std::string_view class_name) {
  const auto entry = Styles().find(class_name);
  // The index operator makes the default entry when no load has done so yet, so the reference is
  // valid even then.
  return entry != Styles().end() ? entry->second : Styles()[""];
}

bool TgStyle::LoadCommonStyles() {
  Styles() = {{"", TgStyle{}}};
  return AddResource(kCommonStylesResource);
}

// A class that the common styles already define keeps that definition.
bool TgStyle::LoadStyles61016() { return AddResource(kModuleStylesResource); }

bool TgStyle::AddStyles(std::span<const std::string> texts) {
  TgForEachDefinition(texts, kTag, [](const TiXmlElement& element) {
    const char* class_name = element.Attribute("name");
    if (element.ValueStr() != "class" || !class_name) return;
    // Map entries do not move when others are added, so references from Find outlive this call.
    const auto [entry, is_new] = Styles().try_emplace(class_name);
    if (is_new) entry->second.Load(&element);
  });
  return !texts.empty();
}

void TgStyle::OnLoaded() {
  // The whole group is replaced: a colour that the set leaves out takes the set's default, not the
  // one in the style's markup. `pushed_text_color` is not part of the group and stays.
  if (const TgColor* set = TgColorTable::Find(name)) colors = set->colors();
}

HRESULT TgStyle::SetAttribute(std::string_view attribute, std::string_view value, bool loading) {
  // `margin` sets both margins, so between it and `x-margin` or `y-margin` the later one wins.
  // `yhresizedisable` is inverted: 1 turns the correction off, other numbers turn it on.
  const TgAttribute attributes[] = {
      {"name", AsText(name), kTgStored},
      {"skin", AsText(skin), kTgStored},
      {"textmode", AsParsed(text_mode, ParseTextMode), kTgStored},
      {"textmodeex", AsParsed(text_mode_ex, ParseTextMode), kTgStored},
      {"crpush", AsColor(pushed_text_color), kTgChanged},
      {"font", AsHex(font), kTgStored},
      {"hoverfont", AsHex(hover_font), kTgStored},
      {"pushfont", AsHex(pushed_font), kTgStored},
      {"x-margin", AsLength(x_margin), kTgStored},
      {"y-margin", AsLength(y_margin), kTgStored},
      {"margin", [&] { x_margin = y_margin = TgParseLength(value); }, kTgStored},
      {"spacing", AsLength(spacing), kTgStored},
      {"linespacing", AsLength(line_spacing), kTgStored},
      {"shadow", AsNumber(shadow), kTgStored},
      {"gdiplus", AsNumber(gdiplus_text), kTgStored},
      {"bggdiplus", AsNumber(gdiplus_background), kTgStored},
      {"gditxtrndhit", AsNumber(text_rendering_hint), kTgStored},
      {"alphatxt", AsNumber(text_alpha), kTgStored},
      {"alphabg", AsNumber(background_alpha), kTgStored},
      {"gdipluscalctxt", AsNumber(gdiplus_measuring), kTgStored},
      {"yhresizedisable", [&] { yahei_correction = TgParseInt(value) != 1; }, kTgStored},
      {"cursor", AsOneOf(cursor, kCursors), kTgChanged},
  };
  const HRESULT answer = TgSetAttribute(CTgObject::SetAttribute(attribute, value, loading),
                                        attributes, attribute, value);
  return TgSetColorAttribute(answer, colors, attribute, value);
}

RECT TgStyle::Inner(RECT rect) const {
  // Each margin comes off both sides: an `x_margin` of 4 makes a width of 100 into 92.
  InflateRect(&rect, -x_margin, -y_margin);
  return rect;
}
