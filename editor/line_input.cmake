# The keyboard line input shared by the editor, the player and the
# converter.
add_library(vorn_line_input STATIC ${CMAKE_CURRENT_LIST_DIR}/line_input.cpp)
target_include_directories(vorn_line_input PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorn_line_input PUBLIC vorn_platform)
# The line input uses the world's number type; the database library is
# linked when the tree has it.
if(TARGET vorn_database)
  target_link_libraries(vorn_line_input PUBLIC vorn_database)
endif()
