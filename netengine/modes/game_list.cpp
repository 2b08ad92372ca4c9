#include "netengine/modes/game_list.h"

#include <algorithm>

#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/xml.h"

namespace {

std::wstring ChooseListFile() {
  const std::wstring folder = GetModuleFolder(nullptr);
  const std::wstring updated = folder + L"data\\game_web.xml";
  return FileExists(updated) ? updated : folder + L"ressrc\\chs\\game.xml";
}

// A game may also be told by a folder beside it.
bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool YGameList::IsGame(std::wstring_view image_path) {
  const ScopedLock lock{lock_};
  if (games_.empty()) Load();

  const size_t backslash = image_path.rfind(L'\\');
  if (backslash == image_path.npos) return false;
  const std::wstring folder{image_path.substr(0, backslash + 1)};
  const std::wstring_view file_name = image_path.substr(backslash + 1);

  const auto lies_beside = [&](const std::wstring& file) { return Exists(folder + file); };
  return std::ranges::any_of(games_, [&](const Game& game) {
    return EqualsIgnoringCase(game.program, file_name) &&
           std::ranges::all_of(game.side_files, lies_beside);
  });
}

void YGameList::Load() {
  const std::optional<std::string> text = ReadWholeFile(ChooseListFile());
  TiXmlDocument document;
  if (!text || !ParseXml(document, *text) || !document.RootElement()) return;

  for (const TiXmlElement* element = document.RootElement()->FirstChildElement(); element;
       element = element->NextSiblingElement()) {
    Game game;
    game.program = Utf8ToWide(ViewOf(element->Attribute("progressname")));
    for (const TiXmlElement* file = element->FirstChildElement(); file;
         file = file->NextSiblingElement()) {
      game.side_files.push_back(Utf8ToWide(ViewOf(file->GetText())));
    }
    games_.push_back(std::move(game));
  }
}
