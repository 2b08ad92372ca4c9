#pragma once

#include <windows.h>

#include "pagehost/lm_win.h"

// How the tip reports. Values are in KB/s.
class INotifySpeedLimitChange {
 public:
  virtual void OnUploadLimitChanged(int value, int program_id) = 0;
  virtual void OnDownloadLimitChanged(int value, int program_id) = 0;

  // The tip has hidden itself: one follows the other.
  virtual void OnLimitTipClosed() = 0;
  virtual void OnLimitTipOpacity() = 0;

 protected:
  ~INotifySpeedLimitChange() = default;
};

// The popup with the two sliders that cap one program. It hides when it loses the focus, and is
// used again for the next program.
class YNetDragLimitTip final : public YLmWin {
 public:
  static constexpr int kNoProgram = -2;

  // Where the tip belongs when it points at `anchor`.
  static RECT RectAbove(POINT anchor);

  // `rect` is on the screen. Once it has succeeded, further calls do nothing.
  bool Create(HWND parent, const RECT& rect, INotifySpeedLimitChange* sink);

  // Turns to another program. All in KB/s; both sliders end at `maximum`.
  void SetProgram(int program_id, int maximum, int upload, int download);

  // Places the sliders, then shows or hides the window.
  void Update(bool show);

  int program_id() const { return program_id_; }
  int upload() const { return upload_; }
  int download() const { return download_; }

 private:
  void OnScriptInit(HSQUIRRELVM vm) override;
  bool ProcessMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result,
                      int reserved) override;
  void OnFocusLost();

  void Svg2CppSetNewUploadLimitSpeed(HSQUIRRELVM vm);
  void Svg2CppSetNewDownloadLimitSpeed(HSQUIRRELVM vm);

  void PushValues();

  bool created_ = false;
  INotifySpeedLimitChange* sink_ = nullptr;
  int program_id_ = kNoProgram;
  int maximum_ = 0;
  int upload_ = 0;
  int download_ = 0;
  int reported_id_ = 0;  // Until a program is set, changes are reported for none.
};
