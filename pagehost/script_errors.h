#pragma once

#include "sdk/page_engine.h"

// The engine's error callback: writes one short line about the error to the debugger output.
int OnLmScriptError(HSQUIRRELVM vm, const wchar_t* kind, LmErrorDetail first, LmErrorDetail second,
                    LmErrorDetail third, LmErrorDetail fourth);
