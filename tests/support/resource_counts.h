#pragma once

#include <cstddef>

// What this process holds, for leak checks. Wine's GetProcessHandleCount and GetGuiResources always
// answer 0, so these count for themselves. Compare after one warm-up round.
namespace test {

int CountKernelHandles();
int CountGdiObjects();
int CountThreads();
int CountTlsSlots();

// Bytes in use in all of the process's heaps.
size_t CountHeapBytes();

}  // namespace test
