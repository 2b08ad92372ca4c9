#pragma once

#include <set>
#include <string>
#include <vector>

namespace test {

// Marked copies of a library or a program (simulator/marked_library, simulator/marked_program),
// planted where the system's own search for a name looks: the current folder, which this makes
// the process's own, and a folder that it puts first on PATH. Both are set back at the end.
class PlantedFiles {
 public:
  // Paths relative to either folder, such as L"ytallyx.dll" or L"operation\\cas\\ytallyx.dll".
  PlantedFiles(const std::vector<std::wstring>& libraries,
               const std::vector<std::wstring>& programs);
  PlantedFiles(const PlantedFiles&) = delete;
  PlantedFiles& operator=(const PlantedFiles&) = delete;
  ~PlantedFiles();

  const std::wstring& current_folder() const { return current_; }
  const std::wstring& path_folder() const { return on_path_; }

  // The paths, in UTF-8, of the planted files that have run, once for each time.
  std::vector<std::string> Marks() const;

 private:
  void Plant(const std::wstring& original, const std::wstring& relative);

  std::wstring current_;
  std::wstring on_path_;
  std::set<std::wstring> folders_;  // Those that hold a planted file, with a trailing backslash.
  std::wstring saved_current_;
  std::wstring saved_path_;
};

}  // namespace test
