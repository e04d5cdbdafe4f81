# The picture viewer program vistal: its command line and main sequence
# (library vorn_viewer, run against any PcMachine), the program on the
# host's virtual PC, and their tests.
add_library(vorn_viewer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_tail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewer.cpp)
target_include_directories(vorn_viewer PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorn_viewer PUBLIC vorn_display vorn_textui vorn_pc vorn_dos vorn_platform)

vorn_program(vistal ${CMAKE_CURRENT_LIST_DIR}/vistal_main.cpp)
target_link_libraries(vistal PRIVATE vorn_viewer)

vorn_test(vorn_viewer_test
  ${CMAKE_CURRENT_LIST_DIR}/command_tail_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewer_test.cpp
  LIBS vorn_viewer vorn_textui_test_support vorn_display_test_support vorn_pc_fakes vorn_test_support)

vorn_test(vorn_vistal_program_test
  ${CMAKE_CURRENT_LIST_DIR}/vistal_program_test.cpp
  LIBS vorn_display_test_support vorn_test_support util)
add_dependencies(vorn_vistal_program_test vistal)
