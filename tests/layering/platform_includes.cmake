# The engine layer and the platform adapters never include game code: every quoted include under
# platform/ names a platform/ header, and the engine's name only the engine's own.
#
#   cmake -DSOURCE_DIR=<tree holding platform/> -P platform_includes.cmake
#
# Fails with one line per offending include (file:line: the include and the rule it breaks).
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
if(NOT IS_DIRECTORY "${SOURCE_DIR}/platform")
  message(FATAL_ERROR "${SOURCE_DIR}/platform is not a folder")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
set(problems "")
set(checked 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^platform/engine/")
    set(allowed "platform/engine/")
  else()
    set(allowed "platform/")
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines)
  set(lineNo 0)
  foreach(line IN LISTS lines)
    math(EXPR lineNo "${lineNo} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
      math(EXPR checked "${checked} + 1")
      string(FIND "${header}" "${allowed}" at)
      if(NOT at EQUAL 0)
        string(APPEND problems "\n  ${source}:${lineNo}: includes \"${header}\"; only ${allowed}* may be included here")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "platform/ must not include game code:${problems}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no includes found under ${SOURCE_DIR}/platform: is SOURCE_DIR right?")
endif()
message(STATUS "platform/: ${checked} includes, none of game code")
