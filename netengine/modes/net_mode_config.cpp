#include "netengine/modes/net_mode_config.h"

#include "common/data_files.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/xml.h"
#include "netengine/network_mode.h"

namespace {

constexpr char kValueAttribute[] = "val";

constexpr struct {
  const char* element;
  NetworkMode mode;
} kModeBlocks[] = {
    {"gamemode", kModeGame},
    {"webmode", kModeInternet},
    {"downloadmode", kModeDownload},
    {"videomode", kModeVideo},
};

int32_t ReadInt(const TiXmlElement& parent, const char* name) {
  int value = 0;
  if (const TiXmlElement* element = parent.FirstChildElement(name)) {
    element->QueryIntAttribute(kValueAttribute, &value);
  }
  return value;
}

std::wstring ReadText(const TiXmlElement& parent, const char* name) {
  const TiXmlElement* element = parent.FirstChildElement(name);
  return element ? Utf8ToWide(ViewOf(element->Attribute(kValueAttribute))) : L"";
}

// The list's first "item" and all the elements after it, whatever their names.
std::vector<const TiXmlElement*> ItemsOf(const TiXmlElement& parent, const char* list_name) {
  const TiXmlElement* list = parent.FirstChildElement(list_name);
  if (!list) return {};
  std::vector<const TiXmlElement*> items;
  for (auto* item = list->FirstChildElement("item"); item; item = item->NextSiblingElement()) {
    items.push_back(item);
  }
  return items;
}

std::set<std::wstring> ReadProgramFiles(const TiXmlElement& soft) {
  std::set<std::wstring> files;
  for (const TiXmlElement* item : ItemsOf(soft, "exes")) {
    const char* file = item->Attribute(kValueAttribute);
    if (!file) break;
    files.insert(Utf8ToWide(file));
  }
  return files;
}

ModeRules ReadRules(const TiXmlElement& block) {
  ModeRules rules;
  for (const TiXmlElement* item : ItemsOf(block, "limitedsofts")) {
    rules.limited.push_back({.softid = ReadInt(*item, "softid"),
                             .name = ReadText(*item, "softname"),
                             .limit_percent = ReadInt(*item, "limitspeed")});
  }
  for (const TiXmlElement* item : ItemsOf(block, "recommandedsofts")) {
    rules.recommended.push_back({.softid = ReadInt(*item, "softid"),
                                 .name = ReadText(*item, "softname"),
                                 .main_program = ReadText(*item, "mainexe"),
                                 .program_files = ReadProgramFiles(*item)});
  }
  return rules;
}

}  // namespace

std::optional<NetModeConfig> ParseNetModeConfig(const std::string& xml) {
  // The round trip replaces whatever is not UTF-8, which would derail the parser.
  TiXmlDocument document;
  if (!ParseXml(document, WideToUtf8(Utf8ToWide(xml)))) return std::nullopt;
  const TiXmlElement* root = document.FirstChildElement("object");
  if (!root) return std::nullopt;

  NetModeConfig config;
  for (const auto& [name, mode] : kModeBlocks) {
    if (const TiXmlElement* block = root->FirstChildElement(name)) config[mode] = ReadRules(*block);
  }
  return config;
}

std::optional<NetModeConfig> LoadNetModeConfig() {
  TgDatLibContent container;
  if (!container.Load(GetModuleFolder(GetThisModule()) + L"data\\netmodeconfig.dat")) {
    return std::nullopt;
  }
  return ParseNetModeConfig(container.payload());
}
