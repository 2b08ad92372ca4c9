/*
 * Shows icons, either loaded by number or received as a handle. The first control loads its icon
 * after its attributes are read, and again at paint when the number has changed. The second draws
 * the handle it was given and destroys it only if told that it owns it.
 */
#include "tgwin/controls/icon.h"

#include <utility>

#include "common/paths.h"
#include "tgwin/graphics/geometry.h"

namespace {

void DrawIconOver(HDC dc, HICON icon, const RECT& rect) {
  if (!icon) return;
  // Stretches the icon to the rectangle. A width or height of 0 makes DrawIconEx use the icon's
  // own size instead.
  DrawIconEx(dc, rect.left, rect.top, icon, TgWidth(rect), TgHeight(rect), 0, nullptr, DI_NORMAL);
}

}  // namespace

bool CTgIconWnd::Load(const TiXmlElement* element) {
  if (!CTgWindow::Load(element)) return false;
  // Waits for all attributes, since the number, "oem" and "size" decide together what is loaded.
  ReloadIcon();
  return true;
}

HRESULT CTgIconWnd::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"src", AsNumber(icon_id_), kTgChanged},
      {"oem", AsNumber(is_system_icon_), kTgChanged},
      {"size", AsLength(size_), kTgChanged},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgIconWnd::OnPaint(HDC dc) {
  // Several changes of "src" between two paints cost one load.
  if (loaded_id_ != icon_id_) ReloadIcon();
  DrawIconOver(dc, icon_.get(), GetRect());
}

void CTgIconWnd::ReloadIcon() {
  const wchar_t* resource = MAKEINTRESOURCEW(icon_id_);
  // The default of -1 ends here too, and shows nothing.
  if (!std::in_range<WORD>(icon_id_)) {
    icon_.reset();  // Cut to 16 bits, the id would name another icon.
  } else if (is_system_icon_) {
    // The system's own is shared, and not ours to destroy.
    icon_.reset(CopyIcon(LoadIconW(nullptr, resource)));
  } else {
    icon_.reset(static_cast<HICON>(
        LoadImageW(GetThisModule(), resource, IMAGE_ICON, size_, size_, LR_DEFAULTCOLOR)));
  }
  // Recorded even when loading failed, so that a bad number is not tried again at every paint.
  loaded_id_ = icon_id_;
}

HRESULT CTgHIcon::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"autodel", [&] { owns_icon_ = TgParseInt(value) == 1; }, kTgChanged},
      {"handle", [&] { ReplaceIcon(static_cast<HICON>(TgParseAddress(value))); }, kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgHIcon::OnPaint(HDC dc) { DrawIconOver(dc, icon_, GetRect()); }

void CTgHIcon::ReplaceIcon(HICON icon) {
  // The same handle set twice must survive, hence the last comparison. The destructor comes
  // through here with null, which frees an owned icon.
  if (owns_icon_ && icon_ && icon_ != icon) DestroyIcon(icon_);
  icon_ = icon;
}
