#include "tests/support/planted_files.h"

#include <windows.h>

#include <sstream>
#include <stdexcept>

#include "common/files.h"
#include "common/paths.h"
#include "simulator/marks/marks.h"
#include "tests/support/stage.h"

namespace test {
namespace {

constexpr wchar_t kMarkedLibrary[] = L"planted\\marked.dll";
constexpr wchar_t kMarkedProgram[] = L"planted\\marked_program.exe";

std::wstring ReadVariable(const wchar_t* name) {
  std::wstring value(GetEnvironmentVariableW(name, nullptr, 0), L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
  return value;
}

std::wstring ReadCurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

}  // namespace

PlantedFiles::PlantedFiles(const std::vector<std::wstring>& libraries,
                           const std::vector<std::wstring>& programs)
    : current_(StagePath(L"planted\\current\\")),
      on_path_(StagePath(L"planted\\on path\\")),
      saved_current_(ReadCurrentFolder()),
      saved_path_(ReadVariable(L"PATH")) {
  for (const std::wstring& folder : {current_, on_path_}) CreateDirectoryW(folder.c_str(), nullptr);
  for (const std::wstring& library : libraries) Plant(kMarkedLibrary, library);
  for (const std::wstring& program : programs) Plant(kMarkedProgram, program);
  if (!SetCurrentDirectoryW(current_.c_str()) ||
      !SetEnvironmentVariableW(L"PATH", (on_path_ + L';' + saved_path_).c_str())) {
    throw std::runtime_error("cannot plant");
  }
}

PlantedFiles::~PlantedFiles() {
  SetEnvironmentVariableW(L"PATH", saved_path_.c_str());
  SetCurrentDirectoryW(saved_current_.c_str());
}

std::vector<std::string> PlantedFiles::Marks() const {
  std::vector<std::string> marks;
  for (const std::wstring& folder : folders_) {
    std::istringstream lines{ReadWholeFile(folder + sim::kMarksFile).value_or("")};
    for (std::string line; std::getline(lines, line);) marks.push_back(line);
  }
  return marks;
}

void PlantedFiles::Plant(const std::wstring& original, const std::wstring& relative) {
  for (const std::wstring& folder : {current_, on_path_}) {
    const std::wstring path = CopyStageFile(original, folder.substr(StagePath().size()) + relative);
    folders_.insert(GetFolderPart(path));
  }
}

}  // namespace test
