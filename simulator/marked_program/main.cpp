// A program planted where the system's search for a name would find it. Started, it leaves its
// mark and ends.

#include "simulator/marks/marks.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  sim::LeaveMark(nullptr);
  return 0;
}
