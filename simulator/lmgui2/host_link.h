#pragma once

#include <optional>
#include <string>

#include "sdk/page_engine.h"

namespace sim {

// What a host has registered for its page. A callback that it has not registered is null.
struct HostCallbacks {
  void* context = nullptr;
  LmReadyCallback ready = nullptr;
  LmScriptInitCallback script_init = nullptr;
  LmResourceCallback resource = nullptr;
  LmMessageCallback message = nullptr;
  LmKeyCallback key = nullptr;
  LmErrorCallback error = nullptr;
};

// A page's way to its host, for resources and error reports.
struct HostLink {
  // The bytes behind an address: "file:///" ones are read here, the others come from the host.
  // A failure is reported.
  std::optional<std::string> Fetch(const std::wstring& url) const;

  void ReportBadResource(const std::wstring& url) const;
  void Report(const wchar_t* kind, LmErrorDetail first, LmErrorDetail second = {},
              LmErrorDetail third = {}, LmErrorDetail fourth = {}) const;

  HostCallbacks callbacks;
  LmPage* page = nullptr;
  HSQUIRRELVM vm = nullptr;
  std::wstring page_url;
};

}  // namespace sim
