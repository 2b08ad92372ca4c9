# The outside libraries, compiled from source. scripts/setup puts the sources where the defaults
# point; on another system, set the variables to your own copies.
set(fetched ${PROJECT_SOURCE_DIR}/build/libraries)
set(FLOWPANE_TINYXML_DIR ${fetched}/tinyxml CACHE PATH "TinyXML 2.6 sources")
set(FLOWPANE_JSONCPP_DIR ${fetched}/libjsoncpp CACHE PATH "jsoncpp 1.9 sources")
set(FLOWPANE_MINIZIP_DIR ${fetched}/minizip CACHE PATH "minizip 1.1 sources")
set(FLOWPANE_SQUIRREL_DIR ${fetched}/squirrel CACHE PATH "Squirrel 3.1 sources (simulator only)")
set(FLOWPANE_BENCHMARK_DIR ${fetched}/benchmark CACHE PATH "Google Benchmark sources")
set(FLOWPANE_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
find_library(FLOWPANE_ZLIB_LIBRARY libz.a REQUIRED DOC "Static zlib")

# outside_library(<name> <root> SOURCES <glob>... INCLUDES <folder>...), all relative to <root>.
function(outside_library name root)
  cmake_parse_arguments(arg "" "" "SOURCES;INCLUDES" ${ARGN})
  list(TRANSFORM arg_SOURCES PREPEND ${root}/)
  list(TRANSFORM arg_INCLUDES PREPEND ${root}/)
  file(GLOB sources ${arg_SOURCES})
  if(NOT sources)
    message(FATAL_ERROR "No sources of ${name} in ${root}: run scripts/setup")
  endif()
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${arg_INCLUDES})
  target_compile_options(${name} PRIVATE -w)
endfunction()

outside_library(tinyxml ${FLOWPANE_TINYXML_DIR} SOURCES tinyxml*.cpp INCLUDES .)
# Damaged input is answered by an error, never by an assertion that ends the host.
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL PRIVATE NDEBUG)

outside_library(jsoncpp ${FLOWPANE_JSONCPP_DIR} SOURCES src/lib_json/*.cpp INCLUDES include)

# unzip.c defines NOUNCRYPT itself, which turns passwords off: compile a copy that does not.
outside_library(minizip ${FLOWPANE_MINIZIP_DIR} SOURCES ioapi.c iowin32.c INCLUDES .)
file(READ ${FLOWPANE_MINIZIP_DIR}/unzip.c unzip_source)
string(REGEX REPLACE "#define NOUNCRYPT" "" unzip_source "${unzip_source}")
file(WRITE ${PROJECT_BINARY_DIR}/minizip/unzip.c.new "${unzip_source}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/minizip/unzip.c.new ${PROJECT_BINARY_DIR}/minizip/unzip.c
     ONLY_IF_DIFFERENT)
target_sources(minizip PRIVATE ${PROJECT_BINARY_DIR}/minizip/unzip.c)
target_link_libraries(minizip PUBLIC ${FLOWPANE_ZLIB_LIBRARY})

outside_library(squirrel ${FLOWPANE_SQUIRREL_DIR}
  SOURCES squirrel/*.cpp sqstdlib/sqstdaux.cpp sqstdlib/sqstdmath.cpp sqstdlib/sqstdrex.cpp
          sqstdlib/sqstdstring.cpp
  INCLUDES include)
# Its messages take %s for a wide string, as the system's printf does and MinGW's own does not.
target_compile_definitions(squirrel PUBLIC SQUNICODE PRIVATE __USE_MINGW_ANSI_STDIO=0)
target_compile_options(squirrel PRIVATE -fno-strict-aliasing)
# Its macro "type" breaks the newer standard headers.
set_target_properties(squirrel PROPERTIES CXX_STANDARD 14)

if(FLOWPANE_TESTS)
  outside_library(googletest ${FLOWPANE_GOOGLETEST_DIR}
    SOURCES googletest/src/gtest-all.cc googlemock/src/gmock-all.cc
    INCLUDES googletest/include googlemock/include)
  target_include_directories(googletest PRIVATE
    ${FLOWPANE_GOOGLETEST_DIR}/googletest ${FLOWPANE_GOOGLETEST_DIR}/googlemock)
endif()

if(FLOWPANE_BENCHMARKS)
  outside_library(benchmark ${FLOWPANE_BENCHMARK_DIR} SOURCES src/*.cc INCLUDES include)
  target_compile_definitions(benchmark PUBLIC BENCHMARK_STATIC_DEFINE PRIVATE HAVE_STD_REGEX)
  target_link_libraries(benchmark PUBLIC shlwapi)
endif()
