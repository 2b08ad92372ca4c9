# The kinds of target that the project is made of. A folder is one target: each function takes
# every .cpp file in and below the calling folder.

# Laid out like an installed suite.
set(FLOWPANE_STAGE ${PROJECT_BINARY_DIR}/stage)

# Runs a test in a fresh copy of the stage.
set(FLOWPANE_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/lib/run-staged ${FLOWPANE_STAGE})

function(flowpane_take_folder target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  target_sources(${target} PRIVATE ${sources})
  flowpane_own_code(${target})
endfunction()

# Has everything directly below the calling folder that brings a CMakeLists.txt built.
function(flowpane_add_subfolders)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    if(NOT folder IN_LIST arg_EXCEPT)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# flowpane_add_library(<name> <what it links>...)
function(flowpane_add_library name)
  add_library(${name} STATIC)
  flowpane_take_folder(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# flowpane_stage(<target> [<folder below the stage>]): puts a DLL or program into the stage.
function(flowpane_stage target)
  set_target_properties(${target} PROPERTIES PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${FLOWPANE_STAGE}/${ARGN}
    LIBRARY_OUTPUT_DIRECTORY ${FLOWPANE_STAGE}/${ARGN})
  add_dependencies(stage ${target})
endfunction()
add_custom_target(stage)

# flowpane_add_dll(<name> [FOLDER <below the stage>] LINK <library>...)
# Exports what it marks __declspec(dllexport) or lists in a .def source, undecorated.
function(flowpane_add_dll name)
  cmake_parse_arguments(arg "" "FOLDER" "LINK" ${ARGN})
  add_library(${name} MODULE)
  flowpane_take_folder(${name})
  target_link_libraries(${name} PRIVATE dll_runtime ${arg_LINK})
  target_link_options(${name} PRIVATE -Wl,--kill-at,--exclude-all-symbols)
  flowpane_stage(${name} ${arg_FOLDER})
endfunction()

# flowpane_add_program(<name> [WINDOWED] [FOLDER <below the stage>] LINK <library>...)
# The entry point is wmain, or wWinMain when WINDOWED.
function(flowpane_add_program name)
  cmake_parse_arguments(arg "WINDOWED" "FOLDER" "LINK" ${ARGN})
  add_executable(${name})
  flowpane_take_folder(${name})
  set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ${arg_WINDOWED})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  target_link_options(${name} PRIVATE -municode)
  flowpane_stage(${name} ${arg_FOLDER})
endfunction()

# flowpane_add_tests(<label> [TIMEOUT <seconds>] LINK <library>...) makes <label>_tests.
# Every test case is a process of its own, so it may change files and process-wide state freely.
function(flowpane_add_tests label)
  cmake_parse_arguments(arg "" "TIMEOUT" "LINK" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 90)
  endif()
  set(target ${label}_tests)
  add_executable(${target})
  flowpane_take_folder(${target})
  target_link_libraries(${target} PRIVATE ${arg_LINK} test_main)
  if(CMAKE_CROSSCOMPILING)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${FLOWPANE_LAUNCHER}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    TEST_PREFIX ${label}. PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT})
endfunction()
include(GoogleTest)

# flowpane_add_benchmarks(<name> LINK <library>...) makes <name>_bench, which scripts/bench runs
# and holds against the targets.txt of the calling folder.
function(flowpane_add_benchmarks name)
  cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
  add_executable(${name}_bench)
  flowpane_take_folder(${name}_bench)
  target_link_libraries(${name}_bench PRIVATE ${arg_LINK} test_support benchmark)
  add_dependencies(${name}_bench stage)
endfunction()
