#include <windows.h>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  // A crash fails the test at once instead of opening a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  setvbuf(stdout, nullptr, _IONBF, 0);
  // A lane's display keeps the mouse where its last test left it, and resting on a panel's list it
  // would hold the list still. A test that wants it there puts it there.
  SetCursorPos(0, 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
