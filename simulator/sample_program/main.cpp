// sample_program DOWNLOAD:UPLOAD...
// Asks the simulated line for each pair of rates in turn, a second at a time and round and round,
// until it is ended. The monitor grants them as far as its caps allow.

#include <windows.h>

#include <cstdio>
#include <vector>

#include "simulator/monitor/board.h"

namespace {

constexpr DWORD kStepMs = 1000;

// Takes over the place of a dead process with the same id, if the monitor has not yet freed it.
sim::Board::Program* TakePlace(sim::Board& board) {
  const uint32_t pid = GetCurrentProcessId();
  if (sim::Board::Program* place = board.Find(pid)) return place;
  for (sim::Board::Program& place : board.programs) {
    uint32_t free = 0;
    if (place.pid.compare_exchange_strong(free, pid)) return &place;
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<sim::Rates> script;
  for (int i = 1; i < argc; ++i) {
    sim::Rates& step = script.emplace_back();
    if (std::swscanf(argv[i], L"%u:%u", &step.download, &step.upload) != 2) return EXIT_FAILURE;
  }
  if (script.empty()) script.emplace_back();

  const auto board = sim::OpenBoard();
  sim::Board::Program* place = TakePlace(*board);
  if (!place) return EXIT_FAILURE;
  for (size_t step = 0;; step = (step + 1) % script.size()) {
    place->demand = script[step];
    Sleep(kStepMs);
  }
}
