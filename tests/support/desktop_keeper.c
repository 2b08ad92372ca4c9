// Brings up Wine's desktop and holds it until the Wine server is ended (see scripts/lib/wine.sh).
#include <stdio.h>
#include <windows.h>

int main(void) {
  if (!GetDesktopWindow()) return 1;
  puts("ready");
  fflush(stdout);
  Sleep(INFINITE);
}
