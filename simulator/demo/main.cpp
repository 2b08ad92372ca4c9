// demo.exe, the program behind scripts/demo. It runs in a copy of the stage.
//
//   demo                         shows the panel until the user closes it
//   demo --screenshots FOLDER    walks through the panel and writes a picture of each state

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "simulator/demo/demo_suite.h"
#include "simulator/demo/tour.h"

int wmain(int argc, wchar_t** argv) try {
  if (argc == 1) {
    sim::DemoSuite{}.host().RunUntilClosed();
  } else if (argc == 3 && std::wstring_view{argv[1]} == L"--screenshots") {
    sim::TakeTour(argv[2]);
  } else {
    std::fputs("usage: demo [--screenshots FOLDER]\n", stderr);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  std::fprintf(stderr, "demo: %s\n", error.what());
  return EXIT_FAILURE;
}
