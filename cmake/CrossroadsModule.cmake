# One library target per module folder: every .cpp of the folder is part of it.
# cr_module(NAME [PUBLIC deps...] [PRIVATE deps...])
function(cr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
endfunction()

function(cr_module name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "module ${name} has no sources yet")
  endif()
  add_library(${name} STATIC ${sources})
  add_library(crossroads::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${name} PUBLIC $<$<CONFIG:Debug>:CROSSROADS_DEBUG_LOG=1>)
  cr_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY CROSSROADS_MODULES ${name})
endfunction()

# The reference outputs of the .NET runtime. A copy travels with the repository (tests/vectors)
# so that a checkout builds anywhere; where the shared originals sit beside the checkout, a test
# checks that the copy still matches them.
set(CROSSROADS_VECTORS_DIR "${PROJECT_SOURCE_DIR}/tests/vectors")
set(CROSSROADS_SHARED_VECTORS_DIR "${PROJECT_SOURCE_DIR}/../shared/vectors")

# cr_test(NAME LINKS deps...): one GoogleTest binary from every .cpp of the folder.
function(cr_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    CROSSROADS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CROSSROADS_VECTORS_DIR="${CROSSROADS_VECTORS_DIR}")
  cr_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)
endfunction()

# A folder that joins the build once it has its CMakeLists.txt (work in progress never breaks
# the configure step of a clean checkout).
macro(cr_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()
