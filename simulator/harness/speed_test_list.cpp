#include "simulator/harness/speed_test_list.h"

#include <stdexcept>
#include <string>

#include "common/data_files.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/settings.h"

namespace sim {

void PointSpeedTestAt(uint16_t port) {
  const std::wstring folder = GetModuleFolder(nullptr) + L"data\\";
  std::string list = "<root><class><item url='http://127.0.0.1:" + std::to_string(port) +
                     "/test.dat'/></class></root>";
  // Not GetSettings, which would fix the settings before a test has finished changing them.
  const uint8_t key = LoadSettings(folder + L"flowpane.ini").tmp_file_key.value();
  Descramble(list, std::string(1, static_cast<char>(key)));
  if (!WriteWholeFile(folder + L"speedtest.dat", ".tmp" + list)) {
    throw std::runtime_error("cannot write the speed-test list");
  }
}

}  // namespace sim
