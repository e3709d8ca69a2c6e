# One library target per module folder: every .cpp of the folder is part of it.
# cr_module(NAME [NO_UNITY] [PUBLIC deps...] [PRIVATE deps...] [SEPARATE files...])
function(cr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
endfunction()

# Unity builds: each target compiles its sources in a few combined units, so the heavy headers
# (JSON, GoogleTest, spdlog) are parsed once per batch instead of once per file. Two files of one
# target that define the same name at file scope (an anonymous-namespace helper, a static function)
# then collide: list one of them after SEPARATE (it is compiled on its own), give the target
# NO_UNITY, or configure with -DCROSSROADS_UNITY=OFF.
option(CROSSROADS_UNITY "Compile each target's sources in combined units" ON)
set(CROSSROADS_UNITY_BATCH 8 CACHE STRING "Source files per combined unit (0: the whole target)")
# cr_unity(TARGET [SEPARATE files...])
function(cr_unity target)
  cmake_parse_arguments(ARG "" "" "SEPARATE" ${ARGN})
  if(NOT CROSSROADS_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CROSSROADS_UNITY_BATCH})
  if(ARG_SEPARATE)
    set_source_files_properties(${ARG_SEPARATE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# The JSON library and the standard headers nearly every module unit includes, compiled once into
# a header that every module reuses. Only outside headers: a module still includes what it uses,
# which a build with -DCROSSROADS_PCH=OFF checks.
option(CROSSROADS_PCH "Share precompiled outside headers among the modules and among the tests" ON)
function(cr_module_pch)
  if(TARGET crossroads_module_pch)
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/crossroads_module_pch.cpp CONTENT "")
  add_library(crossroads_module_pch OBJECT ${CMAKE_BINARY_DIR}/crossroads_module_pch.cpp)
  target_link_libraries(crossroads_module_pch PRIVATE nlohmann_json::nlohmann_json)
  cr_warnings(crossroads_module_pch)
  target_precompile_headers(crossroads_module_pch PRIVATE
    <nlohmann/json.hpp> <functional> <memory> <string> <unordered_map> <vector>)
endfunction()

# NAME.web.cpp stands in for NAME.cpp in the web build, where the desktop's libraries (OpenSSL,
# libcurl, libarchive) are not; the desktop build leaves it out.
function(cr_pick_platform_sources var)
  set(picked)
  foreach(file ${${var}})
    if(file MATCHES "\\.web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND picked ${file})
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" ".web.cpp" twin ${file})
      if(NOT (EMSCRIPTEN AND EXISTS ${twin}))
        list(APPEND picked ${file})
      endif()
    endif()
  endforeach()
  set(${var} ${picked} PARENT_SCOPE)
endfunction()

function(cr_module name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "PUBLIC;PRIVATE;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  cr_pick_platform_sources(sources)
  if(NOT sources)
    message(FATAL_ERROR "module ${name} has no sources yet")
  endif()
  add_library(${name} STATIC ${sources})
  add_library(crossroads::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${name} PUBLIC $<$<CONFIG:Debug>:CROSSROADS_DEBUG_LOG=1>)
  cr_warnings(${name})
  if(NOT ARG_NO_UNITY)
    cr_unity(${name} SEPARATE ${ARG_SEPARATE})
  endif()
  if(CROSSROADS_PCH)
    cr_module_pch()
    target_precompile_headers(${name} REUSE_FROM crossroads_module_pch)
  endif()
  set_property(GLOBAL APPEND PROPERTY CROSSROADS_MODULES ${name})
endfunction()

# The reference outputs of the .NET runtime. A copy travels with the repository (tests/vectors)
# so that a checkout builds anywhere; where the shared originals sit beside the checkout, a test
# checks that the copy still matches them.
set(CROSSROADS_VECTORS_DIR "${PROJECT_SOURCE_DIR}/tests/vectors")
set(CROSSROADS_SHARED_VECTORS_DIR "${PROJECT_SOURCE_DIR}/../shared/vectors")

# GoogleTest, GoogleMock and the JSON library, compiled once into a header that every test binary
# reuses: they were most of each test unit's parsing time.
function(cr_test_pch)
  if(TARGET crossroads_test_pch)
    return()
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/crossroads_test_pch.cpp CONTENT "")
  add_library(crossroads_test_pch OBJECT ${CMAKE_BINARY_DIR}/crossroads_test_pch.cpp)
  target_link_libraries(crossroads_test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  cr_warnings(crossroads_test_pch)
  target_compile_options(crossroads_test_pch PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  target_precompile_headers(crossroads_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()

# cr_test(NAME [NO_UNITY] LINKS deps... [SEPARATE files...]): one GoogleTest binary from every .cpp
# of the folder.
function(cr_test name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "LINKS;SEPARATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  cr_pick_platform_sources(sources)
  # The web build leaves out the test files that need what node cannot give (tests/web).
  foreach(skipped ${CROSSROADS_WEB_SKIPPED_TESTS})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/tests/${skipped})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CROSSROADS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CROSSROADS_VECTORS_DIR="${CROSSROADS_VECTORS_DIR}")
  cr_warnings(${name})
  # The tests' own code (GoogleTest's expansions, mostly) gains little from -O2 and costs a third
  # more to compile; the game code they link stays as the default build optimises it.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  if(CROSSROADS_PCH)
    cr_test_pch()
    target_precompile_headers(${name} REUSE_FROM crossroads_test_pch)
  endif()
  if(NOT ARG_NO_UNITY)
    cr_unity(${name} SEPARATE ${ARG_SEPARATE})
  endif()
  add_dependencies(unit-tests ${name})
  include(GoogleTest)
  if(EMSCRIPTEN)
    # Each test binary once under node: starting a module per test case would cost more than the
    # tests themselves.
    add_test(NAME web.${name} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    set_tests_properties(web.${name} PROPERTIES LABELS web)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)
  endif()
endfunction()

# A folder that joins the build once it has its CMakeLists.txt (work in progress never breaks
# the configure step of a clean checkout).
macro(cr_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

# cr_fuzzer(NAME SOURCES files... LINKS deps...): a libFuzzer harness, built only with
# CROSSROADS_FUZZ (clang). Its seed corpus is the folder `corpus` beside the sources; the CTest
# entry fuzz.NAME runs it for CROSSROADS_FUZZ_RUNS inputs from those seeds, and `scripts/fuzz NAME`
# runs it for as long as one wants.
set(CROSSROADS_FUZZ_RUNS 2000 CACHE STRING "Inputs each fuzzer tries in its short CTest run")
function(cr_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT CROSSROADS_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  cr_warnings(${name})
  if(TARGET fuzzers)
    add_dependencies(fuzzers ${name})
  endif()
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  # The short run starts from the committed seeds alone, in a scratch folder of its own, so that
  # it tries the same inputs every time: the corpus a long scripts/fuzz run grows stays apart.
  set(work ${CMAKE_BINARY_DIR}/fuzz-short/${name})
  add_test(NAME fuzz.${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
                   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
                   sh -c "rm -rf '${work}' && mkdir -p '${work}' && exec \"$0\" -runs=${CROSSROADS_FUZZ_RUNS} -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 '${work}' '${corpus}'"
                   $<TARGET_FILE:${name}>)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
endfunction()
