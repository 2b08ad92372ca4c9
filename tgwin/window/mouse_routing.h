#pragma once

#include <windows.h>

#include "tgwin/window/window.h"

// For whoever hands the mouse to controls. They remember controls by handle, so that one that is
// destroyed meanwhile is simply not found.

// A mouse message, with its point in the coordinates of the controls that may get it.
struct TgMouseMessage {
  void PassTo(CTgWindow& control) const;

  UINT message;
  WPARAM keys;
  POINT point;
};

// False for null.
bool TgIsEnabled(const TgWindowPtr& control);

// Clears the handle and answers its control, if there still is one.
TgWindowPtr TgTakeControl(int& handle);

// The control that something is being dragged over; see drag_messages.h.
class TgDragTarget {
 public:
  // `target` may be null. The one before it is told that the drag has left.
  void DragOver(const TgWindowPtr& target, POINT point, LPARAM data);

  // Hands the target its last message, kTgDragLeave or kTgDrop.
  void End(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  int handle_ = 0;
};
