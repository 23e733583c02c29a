cmake_minimum_required(VERSION 3.25)
# Writes the build id header (app/BuildId.h says what the id is). Run by the build every time:
#   cmake -DSOURCE_DIR=… -DBINARY_DIR=… -DGIT=… -DVERSION=… -DOUT=… -P build-id.cmake
# The header is rewritten only when the id changed, so an unchanged tree recompiles nothing.
set(id "${VERSION}")
if(GIT)
  # --no-optional-locks: several builds of one checkout may run at once and must not fight
  # over git's index lock.
  execute_process(COMMAND "${GIT}" --no-optional-locks rev-parse --short=12 HEAD
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE commit ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND commit)
    string(APPEND id " ${commit}")
    execute_process(COMMAND "${GIT}" --no-optional-locks diff HEAD --binary
      WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE changes ERROR_QUIET)
    execute_process(COMMAND "${GIT}" --no-optional-locks ls-files --others --exclude-standard
      WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE untracked ERROR_QUIET)
    string(REPLACE "\n" ";" untracked "${untracked}")
    # A build folder inside the sources that git does not ignore must not count: its own output
    # would change the id at every build. An in-source build leaves its output all over the
    # tree, so there only tracked files count.
    file(RELATIVE_PATH build "${SOURCE_DIR}" "${BINARY_DIR}")
    foreach(file IN LISTS untracked)
      string(FIND "${file}" "${build}/" inBuild)
      if(build STREQUAL "" OR inBuild EQUAL 0)
        continue()
      endif()
      if(file AND EXISTS "${SOURCE_DIR}/${file}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${file}")
        file(SHA256 "${SOURCE_DIR}/${file}" digest)
        string(APPEND changes "\nnew ${file} ${digest}")
      endif()
    endforeach()
    if(NOT changes STREQUAL "")
      string(SHA256 digest "${changes}")
      string(SUBSTRING "${digest}" 0 12 digest)
      string(APPEND id "+${digest}")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#define VANTRELO_BUILD_ID \"@id@\"\n" @ONLY)
