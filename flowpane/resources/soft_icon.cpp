#include "flowpane/resources/soft_icon.h"

#include <algorithm>
#include <vector>

#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "netengine/soft_info.h"

namespace {

constexpr int kRowIconSize = 32;
constexpr int kLargeIconSize = 48;

std::wstring GetHostExeFolder() { return GetParentFolder(GetModuleFilePath(nullptr)); }

std::vector<const wchar_t*> IconFilePatterns(int size) {
  constexpr const wchar_t* kRowIcon = L"\\data\\softicon\\softicon32\\%d.png";
  constexpr const wchar_t* kLargeIcon = L"\\data\\softicon\\softicon48\\%d.png";
  std::vector<const wchar_t*> patterns;
  if (size == kRowIconSize) patterns = {kRowIcon, kLargeIcon};
  if (size == kLargeIconSize) patterns = {kLargeIcon, kRowIcon};
  patterns.insert(patterns.end(), {L"\\ysoft\\icon\\%d.png", L"\\data\\softicon\\%d.png"});
  return patterns;
}

}  // namespace

std::wstring GetSoftIconPath(int program_id, int size) {
  const std::wstring folder = GetHostExeFolder();
  for (const wchar_t* pattern : IconFilePatterns(size)) {
    std::wstring path = folder + Format(pattern, program_id);
    if (FileExists(path)) return path;
  }
  return {};
}

std::wstring GetSoftIconUrl(int program_id) {
  if (program_id == kSystemSoftwareId) return L"res:///nettab_system_soft_icon.png";
  if (program_id == kOtherSoftwareId) return L"res:///nettab_other_soft_icon.png";
  std::wstring path = GetSoftIconPath(program_id, kRowIconSize);
  if (path.empty()) return L"res:///nettab_defaul_icon.png";
  std::ranges::replace(path, L'\\', L'/');
  return L"file:///" + ToLower(path);
}
