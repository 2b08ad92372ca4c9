#include "flowpane/list/name_fitter.h"

#include <windows.h>

namespace {

constexpr wchar_t kFontFace[] = L"微软雅黑";
constexpr int kFontHeight = 12;
constexpr RECT kMeasuringArea{0, 0, 999, 100};
constexpr size_t kMostRememberedNames = 1024;

}  // namespace

NameFitter::NameFitter()
    : font_(CreateFontW(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                        kFontFace)),
      dc_(CreateCompatibleDC(nullptr)) {
  SelectObject(dc_.get(), font_.get());
}

std::wstring NameFitter::FitDisplayName(const std::wstring& name) {
  if (const auto known = fitted_.find(name); known != fitted_.end()) return known->second;
  if (fitted_.size() >= kMostRememberedNames) fitted_.clear();
  return fitted_.emplace(name, Shorten(name)).first->second;
}

int NameFitter::Measure(const std::wstring& text) const {
  RECT area = kMeasuringArea;
  DrawTextW(dc_.get(), text.c_str(), static_cast<int>(text.size()), &area, DT_CALCRECT);
  return area.right - area.left;
}

std::wstring NameFitter::Shorten(const std::wstring& name) const {
  if (name.empty() || Measure(name) <= kWidestName) return name;
  for (size_t length = name.size() - 1; length > 0; --length) {
    if (IS_HIGH_SURROGATE(name[length - 1])) continue;
    std::wstring candidate = name.substr(0, length) + L"...";
    if (Measure(candidate) <= kWidestName) return candidate;
  }
  return {};
}
