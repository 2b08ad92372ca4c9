#include "tests/support/speed_test_list.h"

#include <string>

#include "common/data_files.h"
#include "common/settings.h"
#include "tests/support/stage.h"

namespace test {

void PointSpeedTestAt(uint16_t port) {
  std::string list = "<root><class><item url='http://127.0.0.1:" + std::to_string(port) +
                     "/test.dat'/></class></root>";
  // Not GetSettings, which would fix the settings before the test has finished changing them.
  const uint8_t key = LoadSettings(StagePath(L"data\\flowpane.ini")).tmp_file_key.value();
  Descramble(list, std::string(1, static_cast<char>(key)));
  WriteStageFile(L"data\\speedtest.dat", ".tmp" + list);
}

}  // namespace test
