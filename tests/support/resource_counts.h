#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What this process holds, for leak checks. Wine's GetProcessHandleCount and GetGuiResources always
// answer 0, so these count for themselves. Compare after one warm-up round.
namespace test {

// CountKernelHandles and KernelHandles make the calling thread's message queue first, so that its
// handle is never counted as new.
int CountKernelHandles();

// The kernel handles that this process holds, and what one is, as far as the system says:
// "Event", "File \Device\...", "Thread 36".
std::vector<void*> KernelHandles();
std::wstring DescribeHandle(void* handle);

// A line for each handle that is not among `before`, for a failure's message.
std::string DescribeHandlesSince(const std::vector<void*>& before);

int CountGdiObjects();

// What a GDI object is, as far as it tells where it came from: "font Tahoma -12", "bitmap 16x16".
std::wstring DescribeGdiObject(void* object);

// The GDI objects that this process holds.
std::vector<void*> GdiObjects();
int CountThreads();

// The ids of this process's threads.
std::vector<unsigned long> ThreadIds();
int CountTlsSlots();

// Files mapped into the address space as views or images, each counted once: libraries that are
// loaded or mapped for their resources alone, and file mappings.
int CountMappedFiles();

// Libraries that the loader lists.
int CountModules();

// Their file names, in the loader's order.
std::vector<std::wstring> ModuleNames();

// Bytes in use in all of the process's heaps.
size_t CountHeapBytes();

}  // namespace test
