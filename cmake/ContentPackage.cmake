# The build's own content package of content-remote/, signed with a key the build makes once in
# its tree (never in the repository), and the settings that point the game at it.
set(CROSSROADS_CONTENT_RELEASE "" CACHE STRING "The release of content-remote/releases.json the build packs (empty: the last one)")
file(GLOB_RECURSE content_remote_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content-remote/*)
set(content_package_dir ${CMAKE_BINARY_DIR}/content-package)
set(content_key_dir ${CMAKE_BINARY_DIR}/content-key)
add_custom_command(
  OUTPUT ${content_package_dir}/manifest.json ${content_package_dir}/settings.json
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:crossroads-tool> -DSRC=${PROJECT_SOURCE_DIR}/content-remote
          -DOUT=${content_package_dir} -DKEYS=${content_key_dir} -DVERSION=${CROSSROADS_CONTENT_RELEASE}
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeContentPackage.cmake
  DEPENDS crossroads-tool ${content_remote_files} ${PROJECT_SOURCE_DIR}/cmake/MakeContentPackage.cmake
  COMMENT "Packing content-remote/ into content-package/"
  VERBATIM)
add_custom_target(content-package ALL DEPENDS ${content_package_dir}/manifest.json ${content_package_dir}/settings.json)
