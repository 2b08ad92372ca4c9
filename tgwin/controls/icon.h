#pragma once

#include <optional>

#include "common/win/gdi.h"
#include "tgwin/window/window.h"

// An icon of this module or of the system, by number.
class CTgIconWnd : public CTgWindow {
 public:
  static constexpr char kTag[] = "icon";

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE, bool) override { return {size_, size_}; }

 private:
  void ReloadIcon();

  int icon_id_ = -1;
  bool is_system_icon_ = false;
  int size_ = 16;

  UniqueIcon icon_;
  std::optional<int> loaded_id_;
};

// An icon by its handle, which the control owns only while "autodel" is 1.
class CTgHIcon : public CTgWindow {
 public:
  static constexpr char kTag[] = "hicon";

  ~CTgHIcon() override { ReplaceIcon(nullptr); }

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  void OnPaint(HDC dc) override;

 private:
  void ReplaceIcon(HICON icon);

  HICON icon_ = nullptr;
  bool owns_icon_ = false;
};
