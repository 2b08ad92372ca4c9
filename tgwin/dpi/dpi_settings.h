#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kTgNormalDpi = 96;

// The whole process is made aware of the screen's DPI, or only chosen threads are.
inline constexpr int kTgDpiProcessMode = 1;
inline constexpr int kTgDpiThreadMode = 2;

// What dpisetting.ini says to one process.
struct TgDpiSettings {
  bool wanted = false;
  int mode = kTgDpiThreadMode;
  std::vector<double> rates;  // In file order.
  bool debug = false;
  int debug_dpi = kTgNormalDpi;
  std::wstring support_process;
  bool process_takes_part = false;
};

// An empty path gives the defaults. `process_name` is the executable's base name.
TgDpiSettings TgLoadDpiSettings(const std::wstring& path, std::wstring_view process_name);

// The last rate of the list that the DPI reaches, but never less than 1.
float TgChooseScale(int dpi, std::span<const double> rates);

// The rate of the pre-scaled copy that serves `scale` best, among those that `exists` accepts.
std::optional<double> TgChooseImageRate(double scale, std::span<const double> rates,
                                        const std::function<bool(double)>& exists);
