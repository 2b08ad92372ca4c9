#pragma once

#include <cstdint>
#include <string>

// A scroll that is spread over the ticks of a timer, and slows down towards its end.
struct TgSmoothScroll {
  bool IsIdle() const { return nChange == 0 || nTotalScroll == nScolled; }
  bool HasArrived() const;

  // Takes one step, and answers how far it moves the rows down.
  int64_t Advance();

  std::wstring Describe() const;

  int nTotalScroll = 0;
  int nScolled = 0;
  int bAdd = 0;     // Non-zero moves the rows down.
  int nChange = 0;  // The next step.
};
