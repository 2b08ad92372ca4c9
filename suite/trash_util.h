#pragma once

#include <windows.h>

#include <string>

// Small services shared with the suite's other components. Used on the window thread.
class YTrashUtil {
 public:
  static YTrashUtil& Instance();

  // The panel's source, which components leave for each other in the data file; 0 when absent.
  int GetNetTabSource() const;
  bool SetNetTabSource(int source) const;

  // Both answer 0 or a negative StartResult (suite/launch/interactive_start.h) and send a usage
  // report for a program that they start themselves. `arguments` may be null.
  int OpenForumPage() const;
  int StartAsInteractiveUser(const std::wstring& path, const wchar_t* arguments) const;

 private:
  YTrashUtil();

  // The file beside the host when there is one, else the path beside this module.
  static std::wstring FindDataFile();
  static HRESULT CreateDataFile(const std::wstring& path);
  static bool OpenForumViaTray();

  void SetDataFilePath(std::wstring path, bool create);

  std::wstring data_file_;  // Empty when none could be found or made.
};

// With a trailing separator; empty when it cannot be read. Remembered once it has been read.
std::wstring GetSuiteInstallFolder();

// Empty without a full install folder: the name alone would be looked for in the current folder
// and along PATH.
std::wstring GetTrayPath();
