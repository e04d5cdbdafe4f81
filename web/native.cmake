# The page builder (native build): collects a game's files as the player
# and the viewer find them and fills the page template with them.
add_library(vorn_web STATIC ${CMAKE_CURRENT_LIST_DIR}/page_builder.cpp)
target_include_directories(vorn_web PUBLIC ${CMAKE_SOURCE_DIR})
# zlib writes the gzip streams the page carries its files in.
find_package(ZLIB REQUIRED)
target_link_libraries(vorn_web PUBLIC vorn_database vorn_player vorn_viewer vorn_shell vorn_platform
  PRIVATE ZLIB::ZLIB)

vorn_test(vorn_web_test ${CMAKE_CURRENT_LIST_DIR}/page_builder_test.cpp
  LIBS vorn_web vorn_test_support vorn_display_test_support ZLIB::ZLIB)

# The page in headless Chromium (web/test/page_test.mjs): made by the
# built vorn from the template tools/build-web puts beside it (in build/,
# so not in the sanitized build, whose vorn_web_test covers the builder).
# Registered where the browser build's tools are installed.
find_program(VORN_EMCC emcc)
find_program(VORN_NODE node)
find_program(VORN_CHROMIUM chromium)
if(VORN_EMCC AND VORN_NODE AND VORN_CHROMIUM AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME web_page_test
    COMMAND ${VORN_NODE} ${CMAKE_CURRENT_LIST_DIR}/test/page_test.mjs
      --bin ${VORN_BIN_DIR} --dist ${VORN_DIST_DIR} --out ${CMAKE_BINARY_DIR}/web-test
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(web_page_test PROPERTIES TIMEOUT 300 ${VORN_TEST_PROPERTIES})
  # The page through Orca, under Xvfb with at-spi on a session bus of the
  # test's own (tools/packages-test.txt installs them).
  find_program(VORN_ORCA orca)
  find_program(VORN_XVFB Xvfb)
  find_program(VORN_DBUS_RUN_SESSION dbus-run-session)
  if(VORN_ORCA AND VORN_XVFB AND VORN_DBUS_RUN_SESSION)
    add_test(NAME web_orca_test
      COMMAND ${VORN_DBUS_RUN_SESSION} -- ${VORN_NODE} ${CMAKE_CURRENT_LIST_DIR}/test/orca_test.mjs
        --bin ${VORN_BIN_DIR} --dist ${VORN_DIST_DIR} --out ${CMAKE_BINARY_DIR}/web-orca-test
      WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
    set_tests_properties(web_orca_test PROPERTIES TIMEOUT 180 ${VORN_TEST_PROPERTIES})
  endif()
endif()
