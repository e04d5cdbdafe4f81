# vorn solve on the example: its shortest solution, written to a file of
# the build, must replay with vorn test. Run with -DVORN=... -DOUT=... in
# the distribution folder. The limit reaches the solution (27 orders) well
# before it: the whole search for dead ends is the manual's lesson.
file(REMOVE ${OUT})
execute_process(COMMAND ${VORN} solve bosque --limite 150000 -o ${OUT}
  RESULT_VARIABLE solve_status ERROR_VARIABLE solve_err OUTPUT_VARIABLE solve_out)
if(NOT solve_status EQUAL 0 OR NOT solve_err MATCHES "^solución de 27 órdenes \\(")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "vorn solve bosque: status ${solve_status}\n${solve_err}")
endif()
execute_process(COMMAND ${VORN} test bosque ${OUT}
  RESULT_VARIABLE test_status OUTPUT_VARIABLE test_out ERROR_VARIABLE test_err)
file(REMOVE ${OUT})
if(NOT test_status EQUAL 0 OR NOT test_out STREQUAL "${OUT}: ok\n")
  message(FATAL_ERROR "vorn test of the solution: status ${test_status}\n${test_out}${test_err}")
endif()
