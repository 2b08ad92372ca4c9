// A library planted where the system's search for a name would find it: the current folder and
// the folders on PATH. Being loaded as code is all that it takes to run code in the host, so that
// is when it leaves its mark.

#include "simulator/marks/marks.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) sim::LeaveMark(module);
  return TRUE;
}
