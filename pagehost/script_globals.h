#pragma once

#include "sdk/page_engine.h"

// Gives a page's scripts the operations of their window as global functions.
void RegisterWindowGlobals(HSQUIRRELVM vm);
