# cmake -DTOOL=crossroads-tool -DSRC=dir -DOUT=dir -DKEYS=dir -DVERSION=N -P MakeContentPackage.cmake
if(NOT EXISTS ${KEYS}/private.pem)
  execute_process(COMMAND ${TOOL} content keygen ${KEYS} OUTPUT_QUIET RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "crossroads-tool content keygen ${KEYS} failed")
  endif()
endif()
execute_process(COMMAND ${TOOL} content build ${SRC} ${OUT} --version ${VERSION} --min-build 1
                        --key ${KEYS}/private.pem --notes "The levels beyond the built-in ones"
                        --settings-out ${OUT}/settings.json
                OUTPUT_QUIET RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "crossroads-tool content build ${SRC} failed")
endif()
