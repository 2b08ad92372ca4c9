// The addresses that the panel serves to its page beyond those of every page window.

#include <utility>

#include "common/exception_barrier.h"
#include "common/library_search.h"
#include "common/paths.h"
#include "common/suite_use.h"
#include "flowpane/resources/crop.h"
#include "flowpane/resources/exe_icon.h"
#include "flowpane/tab/net_optimize_tab.h"
#include "pagehost/lm_resource.h"

namespace {

constexpr std::wstring_view kExeIconScheme = L"noexeicobig:///";
constexpr std::wstring_view kCropScheme = L"partr1es:///";
constexpr wchar_t kDefaultExeIcon[] = L"netopt_process_defualt_icon";

// The suite's library of page resources, mapped for them alone: looked for once while panels live,
// and given back with the last of them.
struct SuiteResources {
  bool looked_for = false;
  HMODULE library = nullptr;
};

SuiteResources& GetSuiteResources() {
  static SuiteResources resources;
  return resources;
}

int LoadSuiteResource(std::wstring_view url, ILmResourceSink* sink) {
  SuiteResources& resources = GetSuiteResources();
  if (!std::exchange(resources.looked_for, true)) {
    resources.library = LoadLibraryByName(L"yfloatres.dll", kResourcesOnly);
  }
  return resources.library ? YLmWin::LoadResResource(resources.library, url, sink) : kLmNotServed;
}

void FreeSuiteResources() {
  SuiteResources& resources = GetSuiteResources();
  if (resources.library) FreeLibrary(resources.library);
  resources = {};
}

[[maybe_unused]] const bool freed_with_last_panel = SuiteUse::OnLastGone(&FreeSuiteResources);

}  // namespace

int YNetOptimizeTab::ResourceHandler(void*, void*, void* host, void*, const wchar_t* url,
                                     ILmResourceSink* sink) {
  auto* panel = static_cast<YNetOptimizeTab*>(FromContext(host));
  if (!panel || !url) return kLmNotServed;
  return CatchAll(kLmNotServed, [&] {
    const bool served = panel->OnResourceRequest(url, sink) == kLmServed ||
                        panel->LoadPageResource(url, sink) == kLmServed;
    return served ? kLmServed : LoadSuiteResource(url, sink);
  });
}

int YNetOptimizeTab::LoadPageResource(std::wstring_view url, ILmResourceSink* sink) {
  const auto has = [&](std::wstring_view scheme) { return url.find(scheme) != url.npos; };
  if (has(kExeIconScheme)) {
    ServeExeIcon(std::wstring{url.substr(kExeIconScheme.size())}, sink);
    return kLmServed;
  }
  const bool served =
      has(kCropScheme) && ServeCrop(ParseCrop(url.substr(kCropScheme.size())), sink);
  return served ? kLmServed : kLmNotServed;
}

void YNetOptimizeTab::ServeExeIcon(const std::wstring& path, ILmResourceSink* sink) {
  YExeIcon icon;
  if (!sink || !icon.Load(path)) return;
  if (const auto bitmap = icon.ToBitmap()) {
    SaveImageToSink(*bitmap, images_.bmp_encoder(), sink);
    return;
  }
  const std::string_view fallback = LoadLmResource(GetThisModule(), kDefaultExeIcon);
  if (!fallback.empty()) sink->Write(fallback.data(), static_cast<uint32_t>(fallback.size()));
}

bool YNetOptimizeTab::ServeCrop(const Crop& crop, ILmResourceSink* sink) {
  Gdiplus::Image* image = images_.Get(crop.image_name);
  const auto part = image ? CutOut(*image, crop) : nullptr;
  return part && SaveImageToSink(*part, images_.bmp_encoder(), sink);
}
