# cmake -DTOOL=crossroads-tool -DSRC=dir -DOUT=dir -DKEYS=dir -DVERSION=N -P MakeContentPackage.cmake
if(VERSION STREQUAL "")
  # The last release of the list, so a fresh ./play gets every downloadable level.
  file(READ ${SRC}/releases.json releases)
  string(JSON count LENGTH "${releases}" releases)
  math(EXPR last "${count} - 1")
  string(JSON VERSION GET "${releases}" releases ${last} version)
endif()
if(NOT EXISTS ${KEYS}/private.pem)
  execute_process(COMMAND ${TOOL} content keygen ${KEYS} OUTPUT_QUIET RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "crossroads-tool content keygen ${KEYS} failed")
  endif()
endif()
execute_process(COMMAND ${TOOL} content build ${SRC} ${OUT} --version ${VERSION} --min-build 1
                        --key ${KEYS}/private.pem
                        --settings-out ${OUT}/settings.json
                OUTPUT_QUIET ERROR_VARIABLE problems RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "crossroads-tool content build ${SRC} failed:\n${problems}")
endif()
