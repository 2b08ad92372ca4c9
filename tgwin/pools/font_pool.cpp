#include "tgwin/pools/font_pool.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "common/registry.h"
#include "tgwin/dpi/dpi.h"

namespace {

constexpr int kTemplateHeight = -12;

constexpr std::wstring_view kYaHeiChinese = L"微软雅黑";
constexpr std::wstring_view kYaHeiEnglish = L"Microsoft YaHei";
constexpr std::wstring_view kSimSunChinese = L"宋体";

struct InstalledFace {
  const wchar_t* value_name;
  std::wstring_view face;
};

// In the order of preference.
constexpr InstalledFace kFaces[] = {
    {L"微软雅黑 (TrueType)", kYaHeiChinese},
    {L"Microsoft YaHei (TrueType)", kYaHeiEnglish},
    {L"Microsoft YaHei (TrueType) & Microsoft YaHei UI (TrueType)", kYaHeiEnglish},
    {L"Microsoft YaHei & Microsoft YaHei UI (TrueType)", kYaHeiEnglish},
    {L"宋体 & 新宋体 (TrueType)", kSimSunChinese},
    {L"SimSun & NSimSun (TrueType)", L"SimSun"},
};

std::wstring_view ChooseFace() {
  YRegKey key;
  if (!key.Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts")) {
    return kSimSunChinese;
  }
  for (const auto& [value_name, face] : kFaces) {
    wchar_t file[MAX_PATH];
    DWORD length = std::size(file);
    if (RegQueryStringValue(key.get(), value_name, length, file) == ERROR_SUCCESS) return face;
  }
  return kSimSunChinese;
}

LOGFONTW Describe(HGDIOBJ font) {
  LOGFONTW description{};
  GetObjectW(font, sizeof(description), &description);
  return description;
}

int ScaleHeight(int height, bool scaled) {
  return scaled ? TgScaleBy(height, TgDpi::Instance().GetScale()) : height;
}

}  // namespace

TgFontPool& TgFontPool::Instance() {
  static TgFontPool pool;
  return pool;
}

TgFontPool::TgFontPool() : template_(Describe(GetStockObject(DEFAULT_GUI_FONT))) {
  StartGdiplus();
  template_.lfHeight = kTemplateHeight;
  std::ranges::fill(template_.lfFaceName, L'\0');
  ChooseFace().copy(template_.lfFaceName, LF_FACESIZE - 1);
  template_.lfQuality = IsYaHeiFace() ? CLEARTYPE_QUALITY : ANTIALIASED_QUALITY;
  fonts_[{kTgBaseFont, false}].reset(CreateFontIndirectW(&template_));
}

HFONT TgFontPool::GetFont(uint16_t key, bool scaled) {
  UniqueFont& font = fonts_[{key, scaled}];
  if (font) return font.get();
  const auto size_step = static_cast<int8_t>(HIBYTE(key));
  LOGFONTW description = template_;
  description.lfWeight = (key & kTgBoldFont) ? FW_BOLD : FW_NORMAL;
  description.lfUnderline = (key & kTgUnderlinedFont) != 0;
  description.lfItalic = (key & kTgItalicFont) != 0;
  description.lfHeight = ScaleHeight(template_.lfHeight - size_step, scaled);
  font.reset(CreateFontIndirectW(&description));
  return font.get();
}

bool TgFontPool::IsYaHeiFace() const {
  return template_.lfFaceName == kYaHeiChinese || template_.lfFaceName == kYaHeiEnglish;
}

int TgFontPool::GetHeightOffset(HFONT font, bool scaled) const {
  return ScaleHeight(template_.lfHeight, scaled) - Describe(font).lfHeight;
}

RECT TgFontPool::LiftYaHeiLine(RECT rect, int height_offset) const {
  constexpr int kPixelsPerSizeStep = 3;
  constexpr int kBaseLift = 3;
  constexpr int kLinePadding = 4;
  const int growth = kPixelsPerSizeStep * height_offset;
  OffsetRect(&rect, 0, -(growth + kBaseLift));
  const int line_height = std::abs(template_.lfHeight) + growth + kLinePadding;
  rect.bottom = std::max(rect.bottom, rect.top + line_height);
  return rect;
}

void TgFontPool::DrawCenteredText(HDC dc, const wchar_t* text, int length, RECT rect) const {
  if (IsYaHeiFace()) {
    const auto font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    rect = LiftYaHeiLine(rect, GetHeightOffset(font, /*scaled=*/false));
  }
  DrawTextW(dc, text, length, &rect, DT_SINGLELINE | DT_CENTER);
}

std::unique_ptr<Gdiplus::Font> TgFontPool::GetGdipFont(HDC dc, HFONT font) {
  StartGdiplus();
  const LOGFONTW description = Describe(font);
  return std::make_unique<Gdiplus::Font>(dc, &description);
}
