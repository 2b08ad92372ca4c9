#include "flowpane/suggestions/ignore_list.h"

#include <windows.h>
#include <sddl.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/exception_barrier.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "common/thread.h"

namespace {

constexpr DWORD kPauseAfterReloadMs = 100;

// Components that run under other accounts open the event, and they ask for full access.
bool CreateEventForEveryone(YEvent& event, const wchar_t* name) {
  UniqueResource<PSECURITY_DESCRIPTOR, LocalFree> descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          L"D:(A;;GA;;;WD)S:(ML;;NW;;;LW)", SDDL_REVISION_1, descriptor.put(), nullptr)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  return event.CreateNamed(&attributes, name, false);
}

// Goes by the keys that the file has, not by the count, which may be any number.
std::set<int> ReadIds(const YIniFile& file) {
  constexpr wchar_t kSection[] = L"softs";
  constexpr std::wstring_view kKeyPrefix = L"soft";
  const auto section = file.sections().find(kSection);
  if (section == file.sections().end()) return {};

  const int count = file.GetInt(L"common", L"count");
  std::set<int> ids;
  for (const auto& [key, value] : section->second) {
    if (!key.starts_with(kKeyPrefix)) continue;
    const std::wstring number = key.substr(kKeyPrefix.size());
    const int index = _wtoi(number.c_str());
    if (index < 0 || index >= count || number != std::to_wstring(index)) continue;
    if (const int id = file.GetInt(kSection, key)) ids.insert(id);
  }
  return ids;
}

}  // namespace

void YIgnoreList::Start() {
  if (watcher_ || !stop_.Create(false) || !CreateEventForEveryone(changed_, kChangedEvent)) return;
  watcher_ = StartMemberThread(this, &YIgnoreList::WatchLoop);
}

void YIgnoreList::Stop() {
  stop_.Set();
  JoinThread(watcher_);
}

bool YIgnoreList::Contains(int program_id) const {
  const ScopedLock lock{lock_};
  return ids_.contains(program_id);
}

void YIgnoreList::Reload() {
  YIniFile file;
  if (!file.Load(GetModuleFolder(nullptr) + L"data\\rcmdsil.ini", YIniFile::Encoding::kUtf16)) {
    return;
  }
  std::set<int> ids = ReadIds(file);
  {
    const ScopedLock lock{lock_};
    ids_.swap(ids);
  }
  if (YEvent loaded; loaded.OpenNamed(kLoadedEvent)) loaded.Set();
}

void YIgnoreList::WatchLoop() {
  do {
    const int woken_by = WaitForEitherEvent(changed_, stop_, INFINITE);
    if (woken_by == kSecondEvent) return;
    if (woken_by == kFirstEvent) CatchAll([this] { Reload(); });
  } while (!stop_.Wait(kPauseAfterReloadMs));
}
