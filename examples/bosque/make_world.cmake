# Makes the example's game file the way an author does: the typed dialogue
# in bosque.vorn, less its "#" note lines, is the keyboard input of the
# editor vorn20, run in the distribution folder; its final "fin" saves the
# game there. What the editor printed is kept in LOG.
#
# Called as: cmake -DVORN20=<editor> -DSCRIPT=<bosque.vorn> -DKEYS=<input>
#   -DLOG=<log> -DDIST=<folder> -DNAME=<game name> -P make_world.cmake
foreach(var VORN20 SCRIPT KEYS LOG DIST NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_world.cmake: ${var} is not set")
  endif()
endforeach()

# A note line begins with "#"; every other line, an empty one included, is
# one line typed at the editor's keyboard.
file(READ "${SCRIPT}" typed)
set(typed "\n${typed}")
string(REGEX REPLACE "\n#[^\n]*" "" typed "${typed}")
string(SUBSTRING "${typed}" 1 -1 typed)
file(WRITE "${KEYS}" "${typed}")

# The script is UTF-8; under the C locale the editor's keyboard reads UTF-8
# and stores code page 850, whatever the builder's own locale is.
set(ENV{LC_ALL} C)
file(MAKE_DIRECTORY "${DIST}")
file(REMOVE "${DIST}/${NAME}")
execute_process(
  COMMAND "${VORN20}"
  WORKING_DIRECTORY "${DIST}"
  INPUT_FILE "${KEYS}"
  OUTPUT_FILE "${LOG}"
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT EXISTS "${DIST}/${NAME}")
  message(FATAL_ERROR
    "vorn20 did not make the game file ${DIST}/${NAME} (status ${status}).\n"
    "${errors}\nThe editor's screen is in ${LOG}.")
endif()
