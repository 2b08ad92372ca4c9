#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tgwin/dpi/dpi_settings.h"

// A DPI_AWARENESS_CONTEXT; 0 is none.
using TgDpiContext = intptr_t;
inline constexpr TgDpiContext kTgPerMonitorAware = -4;

// Whether the framework scales its drawing for high-DPI screens, and by how much. The settings are
// read once and the screen is measured once. For the window thread only.
class TgDpi {
 public:
  // Hands a context that SetThreadAwareness answered back to it at the end of the scope.
  class [[nodiscard]] RestoreThreadAwareness {
   public:
    explicit RestoreThreadAwareness(TgDpiContext saved) : saved_(saved) {}
    RestoreThreadAwareness(const RestoreThreadAwareness&) = delete;
    RestoreThreadAwareness& operator=(const RestoreThreadAwareness&) = delete;
    ~RestoreThreadAwareness() {
      if (saved_) Instance().SetThreadAwareness(saved_);
    }

   private:
    TgDpiContext saved_;
  };

  static TgDpi& Instance();

  bool IsEnabled() const { return enabled_; }
  int GetMode() const { return settings_.mode; }
  bool IsDebug() const { return settings_.debug; }
  int GetDebugDpi() const { return settings_.debug_dpi; }
  const std::vector<double>& GetSupportRates() const { return settings_.rates; }
  const std::wstring& GetSupportProcess() const { return settings_.support_process; }

  // The user's switch in the registry; 0 when Windows lacks what the mode needs.
  DWORD ReadDpiAwareSwitch() const;

  int GetWindowDpi(HWND window) const;

  // The supported rate that suits the screen, 1 or more, whether or not scaling is enabled.
  float GetScale();

  // The length itself unless scaling is enabled.
  int Scale(int length);

  // Acts only when scaling is enabled for chosen threads. Answers the previous context, or 0.
  TgDpiContext SetThreadAwareness(TgDpiContext context) const;

  // The pre-scaled copy of a module's PNG image that suits the scale, if there is one.
  bool FindScaledImagePath(const std::wstring& module_name, UINT id, std::wstring& path,
                           double& rate);

  // The bytes of that copy for an image of this module.
  bool LoadScaledImage(UINT id, std::string& bytes, double& rate);

 private:
  TgDpi();

  void Init();
  void CreateDpiWindow() const;
  std::wstring GetDpiWindowClass() const;

  const std::wstring host_name_;
  const TgDpiSettings settings_;
  const bool enabled_;
  int window_dpi_ = 0;  // Until it is measured.
};

// The product, truncated toward zero and kept within the range of an int.
int TgScaleBy(int length, double factor);
