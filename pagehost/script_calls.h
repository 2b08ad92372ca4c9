#pragma once

#include "sdk/page_engine.h"

// Calls into a page's root functions. A call is dropped without a machine, when the page has no
// such function, and, unless said otherwise, while the page is not ready. Script errors go to the
// page's error handler, and the stack is always left as it was.

void SqCallRootFunction(HSQUIRRELVM vm, const wchar_t* name);
void SqCallRootFunctionInt(HSQUIRRELVM vm, const wchar_t* name, int value);
void SqCallRootFunctionBool(HSQUIRRELVM vm, const wchar_t* name, bool value);

// Does not wait for the page to be ready.
void SqCallRootFunctionIntInt(HSQUIRRELVM vm, const wchar_t* name, int first, int second);

// These four put the program list's type in front of their arguments.
void SqCallSoftItemFunction(HSQUIRRELVM vm, const wchar_t* name, int program_id, int value);
void SqCallRemoveSoftItem(HSQUIRRELVM vm, int program_id);
void SqCallUpdateSoftTotalSpeed(HSQUIRRELVM vm, int program_id, int send_speed, int receive_speed);
void SqCallSetLimitButton(HSQUIRRELVM vm, int program_id, const wchar_t* text);

void SqCallSetNetMode(HSQUIRRELVM vm, const wchar_t* mode_name);

// Does not wait for the page to be ready.
void SqCallSetNormalTipVisible(HSQUIRRELVM vm, int program_id, bool show);

void SqCallInsertItem(HSQUIRRELVM vm, int program_id, const wchar_t* name, bool expanded,
                      bool limited, int limit_type, int maximum, int receive_speed, int send_speed);
