# Writes OUT with the source revision as NEON_BUILD_VERSION, touching it only when the revision
# changed, so that an unchanged tree rebuilds nothing. Run at every build: -DSRC=dir -DOUT=file.
execute_process(COMMAND git describe --always --dirty --abbrev=12
                WORKING_DIRECTORY "${SRC}" OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR version STREQUAL "")
  set(version "unknown")
endif()
set(text "// Generated at build time: the source revision of this build.\n#define NEON_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
