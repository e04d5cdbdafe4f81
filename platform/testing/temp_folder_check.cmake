# The tests' temporary folder ($TMPDIR of every test, see the top-level
# CMakeLists.txt): STEP=empty makes it empty before the tests run;
# STEP=check, after them, fails naming everything a test left there.
if(STEP STREQUAL "empty")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
elseif(STEP STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
  list(REMOVE_ITEM left "." "..")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "Tests left these in their temporary folder ${FOLDER}:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "STEP must be empty or check")
endif()
