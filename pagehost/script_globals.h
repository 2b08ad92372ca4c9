#pragma once

#include "sdk/page_engine.h"

// Gives a page's scripts the operations of their window as global functions.
void RegisterWindowGlobals(HSQUIRRELVM vm);

// Gives them the usage report too. The page's tooltip is made between the two.
void RegisterReportGlobal(HSQUIRRELVM vm);
