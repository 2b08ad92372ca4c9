#include "tgwin/dpi/dpi_settings.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/text.h"

namespace {

constexpr wchar_t kSection[] = L"basesetting";

int ReadNumber(const std::wstring& path, const wchar_t* key, int fallback) {
  if (path.empty()) return fallback;
  return static_cast<int>(GetPrivateProfileIntW(kSection, key, fallback, path.c_str()));
}

std::wstring ReadText(const std::wstring& path, const wchar_t* key, const wchar_t* fallback) {
  if (path.empty()) return fallback;
  wchar_t text[MAX_PATH + 1] = {};
  GetPrivateProfileStringW(kSection, key, fallback, text, std::size(text), path.c_str());
  return text;
}

// The decimal point is '.' whatever the host's locale is. What is no number reads as 0.
double ParseRate(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
  double rate = 0;
  std::from_chars(text.data(), text.data() + text.size(), rate);
  return std::isfinite(rate) ? rate : 0;
}

std::vector<double> ParseRates(std::string_view list) {
  std::vector<double> rates;
  while (!list.empty()) {
    const std::string_view item = list.substr(0, list.find('|'));
    if (!item.empty()) rates.push_back(ParseRate(item));
    list.remove_prefix(std::min(item.size() + 1, list.size()));
  }
  return rates;
}

}  // namespace

TgDpiSettings TgLoadDpiSettings(const std::wstring& path, std::wstring_view process_name) {
  TgDpiSettings settings;
  settings.wanted = ReadNumber(path, L"switch", 0) != 0;
  settings.mode = ReadNumber(path, L"mode", kTgDpiThreadMode);
  settings.rates = ParseRates(WideToUtf8(ReadText(path, L"supportrate", L"1.0|1.2|1.5")));
  settings.debug = ReadNumber(path, L"debug", 0) != 0;
  settings.support_process = ReadText(path, L"supportprocess", L"vrxtray");
  settings.process_takes_part = settings.support_process.find(process_name) != std::wstring::npos;
  if (settings.process_takes_part) settings.debug_dpi = ReadNumber(path, L"debugdpi", kTgNormalDpi);
  return settings;
}

float TgChooseScale(int dpi, std::span<const double> rates) {
  const double reached = static_cast<double>(static_cast<unsigned>(dpi)) / kTgNormalDpi;
  const auto found =
      std::find_if(rates.rbegin(), rates.rend(), [&](double rate) { return rate <= reached; });
  return found == rates.rend() ? 1.0f : static_cast<float>(std::max(*found, 1.0));
}

std::optional<double> TgChooseImageRate(double scale, std::span<const double> rates,
                                        const std::function<bool(double)>& exists) {
  if (scale == 1) return std::nullopt;
  if (exists(scale)) return scale;

  // Rates are short decimals, which binary numbers hold only nearly.
  constexpr double kTolerance = 1e-6;
  std::optional<double> best;
  for (const double rate : rates) {
    if (rate <= 1 || std::abs(rate - scale) < kTolerance || !exists(rate)) continue;
    const double gain = best ? std::abs(*best - scale) - std::abs(rate - scale) : 1;
    if (gain > kTolerance || (gain > -kTolerance && rate > *best)) best = rate;
  }
  // A copy that is further off than the normal image is no help.
  if (best && std::abs(*best - scale) > scale - 1 + kTolerance) return std::nullopt;
  return best;
}
