# Included by ctest when it reads the test list (tests/CMakeLists.txt,
# lv_add_row_entries): registers one entry per data row of one test
# function of a program, running the program with "function:row", and one
# entry for the program's other functions. The rows are the program's own
# (its -datatags), read again whenever the program is newer than the list
# kept from the last reading, so a row added to the program is an entry at
# the next ctest run without anything else to change.
#
# A program that is missing, cannot list its rows or has no rows of the
# function gives an entry that fails with why; a row that matches nothing
# when it runs fails in Qt Test itself ("Data tag not found").
#
# Run as a script (cmake -DLV_FAIL=<why> -P rowentries.cmake) it is that
# failing entry.

# ctest reads its test list with every policy unset.
cmake_policy(VERSION 3.25)

if(CMAKE_SCRIPT_MODE_FILE)
  message(FATAL_ERROR "${LV_FAIL}")
endif()

# lv_row_entries(ENTRY <name> PROGRAM <file> FUNCTION <name> CMAKE <cmake>
#   SCRIPT <this file> LIST <kept list> ROW_TIMEOUT <s> OTHERS_TIMEOUT <s>
#   [LABELS ...] [ENVIRONMENT ...] [LOCKS ...])
function(lv_row_entries)
  cmake_parse_arguments(arg "" "ENTRY;PROGRAM;FUNCTION;CMAKE;SCRIPT;LIST;ROW_TIMEOUT;OTHERS_TIMEOUT"
    "LABELS;ENVIRONMENT;LOCKS" ${ARGN})
  # Every entry takes the program's labels, environment and locks.
  macro(lv_entry name timeout)
    add_test("${name}" ${ARGN})
    set_tests_properties("${name}" PROPERTIES LABELS "${arg_LABELS}" ENVIRONMENT "${arg_ENVIRONMENT}"
      TIMEOUT ${timeout})
    if(arg_LOCKS)
      set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${arg_LOCKS}")
    endif()
  endmacro()
  macro(lv_failed why)
    lv_entry("${arg_ENTRY}" 60 "${arg_CMAKE}" "-DLV_FAIL=${arg_ENTRY}: ${why}" -P "${arg_SCRIPT}")
    return()
  endmacro()

  if(NOT EXISTS "${arg_PROGRAM}")
    lv_failed("the program ${arg_PROGRAM} was not built")
  endif()
  if(NOT EXISTS "${arg_LIST}" OR "${arg_PROGRAM}" IS_NEWER_THAN "${arg_LIST}")
    execute_process(COMMAND "${arg_CMAKE}" -E env ${arg_ENVIRONMENT} "${arg_PROGRAM}" -datatags
      OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 300)
    if(NOT result EQUAL 0)
      # One argument of the failing entry: no list separators.
      string(REPLACE ";" "," errors "${errors}")
      string(STRIP "${errors}" errors)
      lv_failed("\"${arg_PROGRAM} -datatags\" ended with ${result}: ${errors}")
    endif()
    # Written whole and then renamed: two ctest runs of the tree may read
    # the list at once.
    string(RANDOM LENGTH 8 part)
    file(WRITE "${arg_LIST}.${part}" "${listed}")
    file(RENAME "${arg_LIST}.${part}" "${arg_LIST}")
  else()
    file(READ "${arg_LIST}" listed)
  endif()

  # Each line "Class function" or "Class function row".
  if(listed MATCHES ";")
    lv_failed("a row's name holds a semicolon")
  endif()
  string(REPLACE "\n" ";" lines "${listed}")
  set(rows "")
  set(others "")
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[A-Za-z_][A-Za-z0-9_]* ([A-Za-z_][A-Za-z0-9_]*)( (.+))?$")
      continue()
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(row "${CMAKE_MATCH_3}")
    if(function STREQUAL arg_FUNCTION)
      set(found TRUE)
      if(NOT row STREQUAL "")
        list(APPEND rows "${row}")
      endif()
    elseif(NOT function IN_LIST others)
      list(APPEND others "${function}")
    endif()
  endforeach()
  if(NOT found)
    lv_failed("the program has no test function ${arg_FUNCTION}")
  endif()
  list(LENGTH rows count)
  if(count EQUAL 0)
    lv_failed("the program lists no row of ${arg_FUNCTION}")
  endif()
  # Blanks in a row's name become "_" in the entry's, so that the entry's
  # name is one word in a shell and in ctest's summary lines.
  set(names "")
  foreach(row IN LISTS rows)
    string(REPLACE " " "_" name "${row}")
    if(name IN_LIST names)
      lv_failed("two rows of ${arg_FUNCTION} give the entry name ${name}")
    endif()
    list(APPEND names "${name}")
  endforeach()
  foreach(row name IN ZIP_LISTS rows names)
    lv_entry("${arg_ENTRY}:${name}" ${arg_ROW_TIMEOUT} "${arg_PROGRAM}" "${arg_FUNCTION}:${row}")
  endforeach()
  list(LENGTH others count)
  if(count GREATER 0)
    lv_entry("${arg_ENTRY}:others" ${arg_OTHERS_TIMEOUT} "${arg_PROGRAM}" ${others})
  endif()
endfunction()
