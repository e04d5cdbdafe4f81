# The page builder (native build): collects a game's files as the player
# and the viewer find them and fills the page template with them.
add_library(vorn_web STATIC ${CMAKE_CURRENT_LIST_DIR}/page_builder.cpp)
target_include_directories(vorn_web PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorn_web PUBLIC vorn_database vorn_player vorn_viewer vorn_shell vorn_platform)

vorn_test(vorn_web_test ${CMAKE_CURRENT_LIST_DIR}/page_builder_test.cpp
  LIBS vorn_web vorn_test_support)
