// The simulated network monitor. It takes its orders from the board, and runs until it is ended.

#include <cstdlib>

#include "simulator/zelnetm/monitor.h"

int wmain() {
  const auto board = sim::OpenBoard();
  const auto server = sim::LineServer::Start(board->port, board->line_speed);
  if (!server) return EXIT_FAILURE;
  board->port = server->port();

  sim::Monitor monitor{*board, *server};
  while (true) monitor.RunRound();
}
