#include "netengine/speed_test/speed_test_urls.h"

#include <cstdlib>

#include "common/data_files.h"
#include "common/paths.h"
#include "common/settings.h"

namespace {

std::vector<std::wstring> ReadGroup(YDatXmlReader& reader, const TiXmlElement& group) {
  std::vector<std::wstring> urls;
  reader.set_cursor(group.FirstChildElement("item"));
  do {
    std::wstring url;
    if (reader.GetUrl(url) && !url.empty()) urls.push_back(std::move(url));
  } while (reader.MoveTo("item"));
  return urls;
}

UrlGroups ReadListFile() {
  const auto text = ReadTmpDataFile(GetModuleFolder(nullptr) + L"data\\speedtest.dat");
  YDatXmlReader reader;
  if (!text || !reader.Parse(*text)) return {};

  UrlGroups groups;
  for (auto* group = reader.FindPath(); group; group = group->NextSiblingElement("class")) {
    if (auto urls = ReadGroup(reader, *group); !urls.empty()) groups.push_back(std::move(urls));
  }
  return groups;
}

}  // namespace

UrlGroups LoadSpeedTestUrls() {
  UrlGroups groups = ReadListFile();
  if (groups.empty()) groups.push_back(GetSettings().speed_test_urls);
  return groups;
}

const std::wstring& PickSpeedTestUrl(const UrlGroups& groups, size_t thread_index) {
  const std::vector<std::wstring>& group = groups[thread_index % groups.size()];
  return group[rand() % group.size()];
}
