#include "simulator/lmgui2/host_link.h"

#include <string_view>

#include "common/exception_barrier.h"
#include "common/files.h"

namespace sim {
namespace {

constexpr std::wstring_view kFileScheme = L"file:///";

struct CollectingSink final : ILmResourceSink {
  void Write(const void* data, uint32_t size) override {
    CatchAll([&] { bytes.append(static_cast<const char*>(data), size); });
  }

  std::string bytes;
};

std::optional<std::string> AskHost(const HostCallbacks& host, const std::wstring& url) {
  CollectingSink sink;
  if (!host.resource ||
      host.resource(nullptr, nullptr, host.context, nullptr, url.c_str(), &sink) != kLmServed) {
    return std::nullopt;
  }
  return std::move(sink.bytes);
}

}  // namespace

std::optional<std::string> HostLink::Fetch(const std::wstring& url) const {
  std::optional<std::string> bytes = url.starts_with(kFileScheme)
                                         ? ReadWholeFile(url.substr(kFileScheme.size()))
                                         : AskHost(callbacks, url);
  if (!bytes) ReportBadResource(url);
  return bytes;
}

void HostLink::ReportBadResource(const std::wstring& url) const {
  Report(kLmLoadResourceError, {.text = page_url.c_str()}, {.text = url.c_str()});
}

void HostLink::Report(const wchar_t* kind, LmErrorDetail first, LmErrorDetail second,
                      LmErrorDetail third, LmErrorDetail fourth) const {
  if (callbacks.error) callbacks.error(vm, kind, first, second, third, fourth);
}

}  // namespace sim
