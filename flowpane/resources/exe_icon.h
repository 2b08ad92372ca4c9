#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/win/gdi.h"
#include "common/win/gdi_plus.h"
#include "common/win/handles.h"

// The first icon of an executable, which is only read, never run.
class YExeIcon {
 public:
  // False when the file is no executable. One without icons loads well.
  bool Load(const std::wstring& path);

  // The large icon, else the small one, else null.
  std::unique_ptr<Gdiplus::Bitmap> ToBitmap() const;

 private:
  struct Icon {
    UniqueIcon handle;
    int bit_count = 0;
  };

  // Keeps the first group's directory in the std::string_view that `directory` points to.
  static BOOL CALLBACK EnumProc(HMODULE module, const wchar_t* type, wchar_t* name,
                                LONG_PTR directory);

  Icon ExtractIcon(std::string_view directory, int size) const;

  UniqueModule module_;
  Icon small_;
  Icon large_;
};
