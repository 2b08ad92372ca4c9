#pragma once

#include <set>

#include "common/event.h"
#include "common/win/critical_section.h"
#include "common/win/handles.h"

// The programs for which the user wants no mode suggestions. Another component keeps them in
// data\rcmdsil.ini beside the host, and signals kChangedEvent to have the file read; until then the
// list is empty.
class YIgnoreList {
 public:
  static constexpr wchar_t kChangedEvent[] =
      L"Global\\YLoadIgnoreSoft{51EC6525-CF4A-43b8-B2DE-08B78B5561D7}";
  static constexpr wchar_t kLoadedEvent[] =
      L"Global\\LoadEnd{77E269F0-3693-45d8-8A02-56AD58D57FA5}";

  ~YIgnoreList() { Stop(); }

  // Starts the watcher thread, unless it runs or its events cannot be made.
  void Start();
  void Stop();

  // Any thread may call these two.
  bool Contains(int program_id) const;

  // Signals kLoadedEvent afterwards. A file that does not load changes and signals nothing.
  void Reload();

 private:
  void WatchLoop();

  mutable CriticalSection lock_;  // Guards `ids_`; nothing is called under it.
  std::set<int> ids_;
  YEvent stop_;
  YEvent changed_;
  UniqueHandle watcher_;
};
