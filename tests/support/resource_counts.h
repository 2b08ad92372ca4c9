#pragma once

#include <cstddef>

// What this process holds, for leak checks. Wine's GetProcessHandleCount and GetGuiResources always
// answer 0, so these count for themselves. Compare after one warm-up round.
namespace test {

int CountKernelHandles();
int CountGdiObjects();
int CountThreads();
int CountTlsSlots();

// Files mapped into the address space as views or images, each counted once: libraries that are
// loaded or mapped for their resources alone, and file mappings.
int CountMappedFiles();

// Libraries that the loader lists.
int CountModules();

// Bytes in use in all of the process's heaps.
size_t CountHeapBytes();

}  // namespace test
