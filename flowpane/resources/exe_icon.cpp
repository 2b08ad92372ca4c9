#include "flowpane/resources/exe_icon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "common/bytes.h"
#include "common/win/module_resource.h"

namespace {

constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;
constexpr size_t kGroupNameLimit = 64;
constexpr DWORD kIconFormatVersion = 0x30000;
constexpr int kMostBitsWithoutAlpha = 24;

#pragma pack(push, 2)
struct GroupHeader {
  uint16_t reserved;
  uint16_t type;
  uint16_t count;
};

struct GroupEntry {
  uint8_t width;
  uint8_t height;
  uint8_t color_count;
  uint8_t reserved;
  uint16_t planes;
  uint16_t bit_count;
  uint32_t byte_count;
  uint16_t id;
};
#pragma pack(pop)
static_assert(sizeof(GroupHeader) == 6 && offsetof(GroupEntry, id) == 12 &&
              sizeof(GroupEntry) == 14);

// The entry that suits the size best; its id is 0 when there is none. The system trusts a
// directory's count, so it gets a copy that counts only the entries that are there.
GroupEntry ChooseEntry(std::string_view directory, int size) {
  auto header = TakeValue<GroupHeader>(directory);
  if (!header) return {};
  header->count = std::min<size_t>(header->count, directory.size() / sizeof(GroupEntry));
  directory = directory.substr(0, header->count * sizeof(GroupEntry));

  std::string copy = std::string{BytesOf(*header)}.append(directory);
  const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(copy.data()), TRUE, size, size,
                                             LR_DEFAULTCOLOR);
  while (const auto entry = TakeValue<GroupEntry>(directory)) {
    if (entry->id == id) return *entry;
  }
  return {};
}

}  // namespace

bool YExeIcon::Load(const std::wstring& path) {
  module_.reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module_) return false;
  std::string_view directory;
  EnumResourceNamesW(module_.get(), RT_GROUP_ICON, EnumProc,
                     reinterpret_cast<LONG_PTR>(&directory));
  small_ = ExtractIcon(directory, kSmallIconSize);
  large_ = ExtractIcon(directory, kLargeIconSize);
  return true;
}

std::unique_ptr<Gdiplus::Bitmap> YExeIcon::ToBitmap() const {
  const Icon& icon = large_.handle ? large_ : small_;
  if (!icon.handle) return nullptr;

  // GDI+ drops the alpha channel of an icon, but leaves the bytes of a bitmap as they are.
  ICONINFO parts{};
  if (icon.bit_count > kMostBitsWithoutAlpha) GetIconInfo(icon.handle.get(), &parts);
  const UniqueBitmap mask{parts.hbmMask};
  const UniqueBitmap color{parts.hbmColor};
  if (color) return std::make_unique<Gdiplus::Bitmap>(color.get(), HPALETTE{});
  return std::make_unique<Gdiplus::Bitmap>(icon.handle.get());
}

BOOL CALLBACK YExeIcon::EnumProc(HMODULE module, const wchar_t* type, wchar_t* name,
                                 LONG_PTR directory) {
  if (!IS_INTRESOURCE(name) && std::wcslen(name) >= kGroupNameLimit) return TRUE;
  *reinterpret_cast<std::string_view*>(directory) = ReadModuleResource(module, name, type);
  return FALSE;
}

YExeIcon::Icon YExeIcon::ExtractIcon(std::string_view directory, int size) const {
  const GroupEntry entry = ChooseEntry(directory, size);
  std::string image{ReadModuleResource(module_.get(), MAKEINTRESOURCEW(entry.id), RT_ICON)};
  if (image.empty()) return {};
  return {UniqueIcon{CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()),
                                              static_cast<DWORD>(image.size()), TRUE,
                                              kIconFormatVersion, size, size, LR_DEFAULTCOLOR)},
          entry.bit_count};
}
