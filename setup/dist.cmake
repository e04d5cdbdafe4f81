# The distribution disk ${VORN_DIST_DIR} (build/dist): the kit's five
# programs, copied there whenever they are rebuilt. The example world
# (bosque, bosque.tlt, *.pcx) and the documentation (*.doc) are put there by
# their own folders' builds. vornsetup run in that folder installs the kit.
# VORN_DIST_PROGRAMS lists the programs on the disk.
set(VORN_DIST_PROGRAMS vorn20 vorn22 vorncnv vistal vornsetup vorn)
foreach(program ${VORN_DIST_PROGRAMS})
  add_custom_command(
    OUTPUT ${VORN_DIST_DIR}/${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VORN_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${VORN_DIST_DIR}/${program}
    DEPENDS ${program}
    COMMENT "Distribution disk: ${program}"
    VERBATIM)
endforeach()
list(TRANSFORM VORN_DIST_PROGRAMS PREPEND ${VORN_DIST_DIR}/ OUTPUT_VARIABLE vorn_dist_files)
add_custom_target(vorn_dist ALL DEPENDS ${vorn_dist_files})
