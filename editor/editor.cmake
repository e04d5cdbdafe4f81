# The editor vorn20: its logic as a library, the program, and its tests.

add_library(vorn_editor STATIC
  editor_state.cpp
  world_commands.cpp
  inspect_commands.cpp
  command_mode.cpp
  save_load.cpp
  command_shell.cpp)
target_include_directories(vorn_editor PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorn_editor PUBLIC
  vorn_line_input vorn_database vorn_shell vorn_platform)

vorn_program(vorn20 main.cpp)
target_link_libraries(vorn20 PRIVATE vorn_editor)

# Tests of the editor's parts in the test process.
vorn_test(vorn_editor_test
  command_mode_test.cpp
  inspect_commands_test.cpp
  save_load_test.cpp
  LIBS vorn_editor vorn_test_support)

# Dialogues with the built program.
vorn_test(vorn20_dialog_test
  editor_dialog_support.cpp
  editor_dialog_test.cpp
  editor_files_test.cpp
  LIBS vorn_database vorn_test_support)
add_dependencies(vorn20_dialog_test vorn20)
