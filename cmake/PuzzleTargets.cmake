# Shared compile settings and helpers for the project's targets.

add_library(puzzle_options INTERFACE)
target_compile_options(puzzle_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(PUZZLE_WERROR)
  target_compile_options(puzzle_options INTERFACE -Werror)
endif()
if(PUZZLE_SANITIZE)
  target_compile_options(puzzle_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(puzzle_options INTERFACE -fsanitize=address,undefined)
endif()

# puzzle_library(<name> <dir> [EXCLUDE <subdir>...] [DEPS ...]):
# a static library of every .cpp under <dir>, less the excluded subfolders.
function(puzzle_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC puzzle_options ${ARG_DEPS})
endfunction()

# puzzle_test(<name> <dir> [DEPS ...] [ENV ...]): one GoogleTest binary of every .cpp under <dir>.
function(puzzle_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE puzzle_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PUZZLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PUZZLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The environment goes through env(1) as the tests' launcher: gtest_discover_tests
  # splits a list given as the ENVIRONMENT property, so only its first entry would count.
  if(ARG_ENV)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ARG_ENV}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# puzzle_bench(<name> <source> [DEPS ...]): one Google Benchmark executable.
function(puzzle_bench name src)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE puzzle_options ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    PUZZLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PUZZLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
