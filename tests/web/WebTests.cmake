# The web build's tests, all labelled `web` and run under node (ctest --preset wasm): the unit tests
# that need neither the desktop nor other processes, on the module's view of the real file system,
# and the scenario files played by the web build's game (crossroads-node.js).
# -O1 at the link: the code is optimised when compiled, and the whole-module optimiser that -O2
# runs at every link costs far more for each test binary than it saves in the run.
add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 -O1)

# Test files that need what a module under node does not have: another process to kill (fork,
# strace), a thread of its own with a small stack, or a loopback server.
set(CROSSROADS_WEB_SKIPPED_TESTS
  platform/net/HttpTest.cpp
  platform/prefs/GroupKillTest.cpp platform/prefs/KillTest.cpp platform/prefs/WriteProbeTest.cpp
  meta/costumes/CostumeFileKillTest.cpp meta/costumes/LinkCycleFinderTest.cpp)

# levels, meta/levelmap and services/push register runs of the desktop game and tool beside their
# unit tests, so their folders stay out here.
foreach(dir
    platform/core platform/prefs platform/serialization platform/settings platform/tween platform/audio
    platform/anim platform/math platform/input platform/render platform/ui platform/physics platform/scene
    platform/sdk platform/net
    framework/security framework/common framework/models framework/frame framework/utils framework/pool
    framework/touch framework/uianim
    services/ads services/analytics services/audio services/connectivity
    gameplay/actions gameplay/triggers gameplay/choose gameplay/presentation gameplay/steps gameplay/check
    gameplay/flow gameplay/stars
    meta/settings meta/menu meta/costumes meta/shop meta/offers meta/gifts meta/finds meta/audio)
  cr_subdirectory(${dir})
endforeach()
cr_subdirectory(web/storage)
cr_subdirectory(web/crypto)
cr_subdirectory(web/archive)

# Each scenario file of the desktop's scenario tests, played by the web build under node.
set(web_game node --no-experimental-fetch $<TARGET_FILE:crossroads-node>)
file(GLOB web_scenarios CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/*.scn)
foreach(scenario ${web_scenarios})
  get_filename_component(name ${scenario} NAME_WE)
  add_test(NAME web.scenario.${name} COMMAND ${web_game} --scenario ${scenario})
  set_tests_properties(web.scenario.${name} PROPERTIES LABELS web TIMEOUT 300)
endforeach()
file(GLOB web_malformed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/malformed/*.scn)
foreach(scenario ${web_malformed})
  get_filename_component(name ${scenario} NAME_WE)
  add_test(NAME web.scenario.malformed.${name}
           COMMAND sh -c "out=$(\"$0\" --no-experimental-fetch \"$1\" --scenario '${scenario}' 2>&1); rc=$?; echo \"$out\"; [ $rc -eq 2 ] && echo \"$out\" | grep -q '${name}.scn:[0-9]*:'"
                   node $<TARGET_FILE:crossroads-node>)
  set_tests_properties(web.scenario.malformed.${name} PROPERTIES LABELS web)
endforeach()
# The fixture folders whose content is laid over the shipped content.
foreach(prefix steps flow refused costumes home)
  file(GLOB web_overlay CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/${prefix}/*.scn)
  # The flow fixtures' levels are the whole campaign, as flow/run-scenario.sh makes them natively.
  set(web_campaign "")
  if(prefix STREQUAL "flow")
    file(GLOB web_flow_levels ${PROJECT_SOURCE_DIR}/tests/scenarios/flow/content/Levels/Level*.json)
    list(LENGTH web_flow_levels web_flow_count)
    set(web_campaign " && sed -i 's/{\"maxLevel\": [0-9]*}}/{\"maxLevel\": ${web_flow_count}}}/' \"$dir/scenes/Game.json\"")
  endif()
  foreach(scenario ${web_overlay})
    get_filename_component(name ${scenario} NAME_WE)
    add_test(NAME web.scenario.${prefix}.${name}
             COMMAND sh -c "dir=$(mktemp -d) && trap 'rm -rf \"$dir\"' EXIT && cp -R '${PROJECT_SOURCE_DIR}/content/.' \"$dir\" && cp -R '${PROJECT_SOURCE_DIR}/tests/scenarios/${prefix}/content/.' \"$dir\"${web_campaign} && \"$0\" --no-experimental-fetch \"$1\" --content-dir \"$dir\" --scenario '${scenario}'"
                     node $<TARGET_FILE:crossroads-node>)
    set_tests_properties(web.scenario.${prefix}.${name} PROPERTIES LABELS web TIMEOUT 300)
  endforeach()
endforeach()

# The browser tests: headless Chromium in a network namespace of its own with only loopback up,
# playing the page that crossroads-web builds (skipped, exit 77, where Chromium is missing). The
# desktop tour's pictures, when the default build beside this one has made them, are compared.
add_test(NAME web.browser.play_level_one
         COMMAND unshare -n sh -c "ip link set lo up && exec node --experimental-websocket '${PROJECT_SOURCE_DIR}/tests/web/browser/play-level-one.mjs' '${CMAKE_BINARY_DIR}/web' '${CMAKE_BINARY_DIR}/browser-screenshots' '${PROJECT_SOURCE_DIR}/build/screenshots'")
set_tests_properties(web.browser.play_level_one PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL ON)
# Level 28 over HTTP from nginx, with a package that the default build's tool makes for the run.
add_test(NAME web.browser.download_level
         COMMAND unshare -n sh -c "ip link set lo up && exec node --experimental-websocket '${PROJECT_SOURCE_DIR}/tests/web/browser/download-level.mjs' '${CMAKE_BINARY_DIR}/web' '${CMAKE_BINARY_DIR}/browser-screenshots' '${PROJECT_SOURCE_DIR}/build/bin/crossroads-tool'"
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(web.browser.download_level PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL ON)
# A session recorded in the page, replayed by the desktop build beside this one.
add_test(NAME web.browser.record_in_browser
         COMMAND unshare -n sh -c "ip link set lo up && exec node --experimental-websocket '${PROJECT_SOURCE_DIR}/tests/web/browser/record-in-browser.mjs' '${CMAKE_BINARY_DIR}/web' '${CMAKE_BINARY_DIR}/browser-recording' '${PROJECT_SOURCE_DIR}/build/bin/crossroads'")
set_tests_properties(web.browser.record_in_browser PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL ON)
