# Installs the build into a scratch prefix and checks what a desktop needs.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY
    OUTPUT_QUIET)
set(puzzles share/tessoly/puzzles)
foreach(installed bin/tessoly share/applications/tessoly.desktop share/icons/hicolor/scalable/apps/tessoly.svg
        ${puzzles}/nine-blocks.toml ${puzzles}/seven-blocks.toml ${puzzles}/no-arrangement.toml
        ${puzzles}/slothouber-graatsma.toml ${puzzles}/conway.toml ${puzzles}/dominoes.toml)
    if(NOT EXISTS ${PREFIX}/${installed})
        message(FATAL_ERROR "missing after install: ${installed}")
    endif()
endforeach()
execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/tessoly.desktop
    RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(invalid OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop entry does not validate: ${report}")
endif()
