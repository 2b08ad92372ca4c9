#pragma once

#include <string>

#include "common/data_files.h"
#include "common/settings.h"
#include "tests/support/stage.h"

namespace test {

// Writes the games file that takes the shipped one's place. Answers its path.
inline std::wstring WriteUpdatedGames(std::string json) {
  Descramble(json, GetSettings().games_database_key);
  return WriteStageFile(L"data\\gamesdb_dc_web.dat", json);
}

}  // namespace test
