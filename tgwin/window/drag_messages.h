#pragma once

#include <windows.h>

// What an outside drag source sends to a dialog view, which hands it down to the control under the
// mouse. wParam is the point, packed as by TgPackPoint. Registered when the module is loaded.
extern const UINT kTgDragOver;
extern const UINT kTgDragLeave;
extern const UINT kTgDrop;
