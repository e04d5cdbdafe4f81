# The keyboard line input shared by the editor, the player and the
# converter.
add_library(vorn_line_input STATIC ${CMAKE_CURRENT_LIST_DIR}/line_input.cpp)
target_include_directories(vorn_line_input PUBLIC ${CMAKE_SOURCE_DIR})
# The number answer is the database's number reader.
target_link_libraries(vorn_line_input PUBLIC vorn_platform vorn_database)

vorn_test(line_input_test ${CMAKE_CURRENT_LIST_DIR}/line_input_test.cpp LIBS vorn_line_input)
