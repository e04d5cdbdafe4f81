# A fixed text with a character that CP850 cannot show, or with bytes that
# are not UTF-8, must stop the build; a good one beside it must compile, so
# a failure here is the conversion's refusal and not a broken compile line.
# Run by ctest with COMPILER, SOURCE_DIR and PROBE_FILE set.
function(probe number expect_ok expect_reason)
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -DPROBE=${number} ${PROBE_FILE}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(expect_ok AND NOT result EQUAL 0)
    message(FATAL_ERROR "the good text ${number} does not compile:\n${errors}")
  endif()
  if(NOT expect_ok AND result EQUAL 0)
    message(FATAL_ERROR "text ${number} compiled, but it cannot be written in CP850")
  endif()
  if(NOT expect_ok AND NOT errors MATCHES "${expect_reason}")
    message(FATAL_ERROR "text ${number} failed for another reason than ${expect_reason}:\n${errors}")
  endif()
endfunction()
probe(1 TRUE "")
probe(2 FALSE "fixedTextHasACharacterWithoutCp850Form")
probe(3 FALSE "fixedTextIsNotUtf8")
