#include <windows.h>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
  // A crash fails the test at once instead of opening a dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  setvbuf(stdout, nullptr, _IONBF, 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
