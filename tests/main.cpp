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
  const int result = RUN_ALL_TESTS();
  // Once the last panel has gone, the module lets go of the suite on threads of its own, and the
  // last of them unloads it. A process that ends while one of them is inside the loader can make
  // Wine fault as the process ends, so the unload is waited for; a thread that a test left stuck in
  // a library keeps the module for good, hence the bound.
  constexpr ULONGLONG kLongestUnloadMs = 5'000;
  constexpr DWORD kLookPeriodMs = 10;
  const ULONGLONG give_up = GetTickCount64() + kLongestUnloadMs;
  while (GetModuleHandleW(L"flowpane.dll") && GetTickCount64() < give_up) Sleep(kLookPeriodMs);
  return result;
}
