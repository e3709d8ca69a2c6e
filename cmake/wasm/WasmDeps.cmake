# The web build's dependencies. Emscripten has no packages to find: the header-only libraries are
# copied from the host into a folder of their own (adding /usr/include would mix in host headers),
# SQLite is compiled from the amalgamation an npm package ships, and what OpenSSL, libcurl and
# libarchive do on the desktop comes from the web's own back ends (src/platform/web).
set(CROSSROADS_WEB_NODE_MODULES ${PROJECT_SOURCE_DIR}/frontends/web/node_modules)
if(NOT EXISTS ${CROSSROADS_WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3/sqlite3.c)
  message(FATAL_ERROR "the web build's sources are missing: run scripts/web-deps")
endif()

set(wasm_include ${CMAKE_BINARY_DIR}/wasm-include)
foreach(dir nlohmann fmt spdlog CLI gtest gmock)
  if(NOT EXISTS ${wasm_include}/${dir})
    file(COPY /usr/include/${dir} DESTINATION ${wasm_include})
  endif()
endforeach()

add_library(wasm_headers INTERFACE)
# The shims first: they stand in for the parts of the standard library that libc++ 13 lacks.
target_include_directories(wasm_headers SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include ${wasm_include})

add_library(nlohmann_json::nlohmann_json ALIAS wasm_headers)
add_library(CLI11::CLI11 ALIAS wasm_headers)
add_library(wasm_fmt INTERFACE)
target_link_libraries(wasm_fmt INTERFACE wasm_headers)
target_compile_definitions(wasm_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS wasm_fmt)
add_library(wasm_spdlog INTERFACE)
target_link_libraries(wasm_spdlog INTERFACE wasm_fmt)
target_compile_definitions(wasm_spdlog INTERFACE SPDLOG_FMT_EXTERNAL=1 SPDLOG_NO_THREAD_ID=1)
add_library(spdlog::spdlog ALIAS wasm_spdlog)

enable_language(C)
add_library(wasm_sqlite STATIC ${CROSSROADS_WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3/sqlite3.c)
target_include_directories(wasm_sqlite SYSTEM PUBLIC ${CROSSROADS_WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3)
# One thread, no loadable extensions: what the browser offers.
target_compile_definitions(wasm_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
target_compile_options(wasm_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS wasm_sqlite)
# On the desktop sqlite3.h is a system header every file finds; the tests' raw store helpers rely on it.
include_directories(SYSTEM ${CROSSROADS_WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3)

# Everything compiled for the web sees the shims, and throws with the engine's wasm exceptions.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)

if(CROSSROADS_BUILD_TESTS)
  add_library(gtest STATIC /usr/src/googletest/googletest/src/gtest-all.cc)
  target_include_directories(gtest SYSTEM PUBLIC ${wasm_include} PRIVATE /usr/src/googletest/googletest)
  add_library(gtest_main STATIC /usr/src/googletest/googletest/src/gtest_main.cc)
  target_link_libraries(gtest_main PUBLIC gtest)
  add_library(gmock STATIC /usr/src/googletest/googlemock/src/gmock-all.cc)
  target_include_directories(gmock SYSTEM PUBLIC ${wasm_include} PRIVATE /usr/src/googletest/googlemock)
  target_link_libraries(gmock PUBLIC gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
  add_library(GTest::gmock ALIAS gmock)
  enable_testing()
  add_custom_target(unit-tests)
endif()

# The crypto library (frontends/web/lib/crypto-entry.js and its npm packages), bundled into one
# script beside the modules: the page loads it before the module, node through the loader below
# (emscripten's JS optimiser cannot walk the bundle's modern syntax, so it stays out of --pre-js).
# The modules that link OpenSSL, libcurl or libarchive on the desktop compile their NAME.web.cpp
# twins instead and link this.
set(CROSSROADS_WEB_CRYPTO_JS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/crossroads-crypto.js)
execute_process(
  COMMAND ${CROSSROADS_WEB_NODE_MODULES}/.bin/esbuild ${PROJECT_SOURCE_DIR}/frontends/web/lib/crypto-entry.js
          --bundle --format=iife --minify --log-level=warning --outfile=${CROSSROADS_WEB_CRYPTO_JS}
  RESULT_VARIABLE bundled)
if(NOT bundled EQUAL 0)
  message(FATAL_ERROR "the web crypto bundle could not be built")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/frontends/web/lib/crypto-entry.js
             ${PROJECT_SOURCE_DIR}/frontends/web/lib/archive-entry.js)
add_library(wasm_crypto INTERFACE)
target_link_options(wasm_crypto INTERFACE "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/load-crypto.js")
add_library(OpenSSL::Crypto ALIAS wasm_crypto)
add_library(wasm_none INTERFACE)
add_library(CURL::libcurl ALIAS wasm_none)
add_library(LibArchive::LibArchive ALIAS wasm_none)
add_library(Threads::Threads ALIAS wasm_none)
