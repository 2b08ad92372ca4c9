set(CMAKE_SYSTEM_PROCESSOR i686)
# Floating point in SSE2, as the suite's own compiler does by default: the x87 unit's extended
# precision would decide comparisons at their boundary otherwise than x64 does.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
