#include <algorithm>
#include <optional>

#include "common/files.h"
#include "common/paths.h"
#include "pagehost/lm_resource.h"
#include "pagehost/lm_win.h"

namespace {

constexpr std::wstring_view kResScheme = L"res:///";
constexpr std::wstring_view kDbScheme = L"db:///";
constexpr std::wstring_view kSeparators = L"\\/";

int Serve(std::string_view bytes, ILmResourceSink& sink) {
  sink.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return kLmServed;
}

// False for a drive, a root, a UNC path and a way up. The system drops the dots and blanks that
// end a name, so ".. " and "..." are refused along with "..".
bool StaysInsideFolder(std::wstring_view path) {
  if (path.find_first_of(kSeparators) == 0 || path.find(L':') != path.npos) return false;
  while (!path.empty()) {
    const std::wstring_view name = path.substr(0, path.find_first_of(kSeparators));
    if (name.starts_with(L"..") && name.find_first_not_of(L". ") == name.npos) return false;
    path.remove_prefix(std::min(name.size() + 1, path.size()));
  }
  return true;
}

}  // namespace

int YLmWin::LoadResResource(HMODULE module, std::wstring_view url, ILmResourceSink* sink) {
  if (!sink || !url.starts_with(kResScheme)) return kLmNotServed;
  url.remove_prefix(kResScheme.size());
  const size_t dot = url.rfind(L'.');
  if (dot == url.npos) return kLmNotServed;
  const std::string_view bytes = LoadLmResource(module, std::wstring{url.substr(0, dot)});
  // A copy, as resources are read-only and the engine makes no promise to treat them so.
  return bytes.empty() ? kLmNotServed : Serve(std::string{bytes}, *sink);
}

int YLmWin::LoadDbResource(std::wstring_view url, ILmResourceSink* sink) {
  if (!sink || !url.starts_with(kDbScheme)) return kLmNotServed;
  url.remove_prefix(kDbScheme.size());
  const std::wstring folder = GetProductInstallPath();
  if (folder.empty() || !StaysInsideFolder(url)) return kLmNotServed;
  const std::optional<std::string> bytes = ReadAvailableBytes(folder + std::wstring{url});
  return bytes ? Serve(*bytes, *sink) : kLmNotServed;
}
