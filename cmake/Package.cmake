# The Debian package that `bash scripts/package` makes with CPack: the
# programs, the desktop files, the manual pages and the licence, installed
# under /usr, with Depends worked out by dpkg-shlibdeps from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessoly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessoly authors")
set(CPACK_PACKAGE_CONTACT "The Tessoly authors <tessoly@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch a backtracking search pack blocks into a box")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessoly solves three-dimensional packing puzzles and lets you watch it think:\n"
    "rectangular blocks must be packed into a box-shaped container, from its own\n"
    "nine-block puzzle, the bundled examples or a puzzle file of your own, and an\n"
    "exhaustive backtracking search tries every block in each of its orientations\n"
    "while a 3-D view shows the current partial arrangement. The search can be\n"
    "paused, stepped, restarted and run at several speeds, with either of two\n"
    "strategies. tessoly-solve runs the same search without a window on every\n"
    "core, and counts every arrangement of a puzzle.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tessoly/tessoly)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian wants a compressed changelog beside the copyright.
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/data/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessoly)

include(CPack)
