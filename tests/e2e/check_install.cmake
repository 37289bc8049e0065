# Installs the build into a scratch prefix and checks what a desktop, a
# software centre and man(1) need.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY
    OUTPUT_QUIET)
set(desktop_entry share/applications/${APP_ID}.desktop)
set(metainfo share/metainfo/${APP_ID}.metainfo.xml)
set(puzzles share/tessoly/puzzles)
foreach(installed bin/tessoly bin/tessoly-solve ${desktop_entry} ${metainfo}
        share/icons/hicolor/scalable/apps/tessoly.svg share/doc/tessoly/copyright
        share/man/man1/tessoly.1.gz share/man/man1/tessoly-solve.1.gz share/man/man5/tessoly-puzzle.5.gz
        ${puzzles}/nine-blocks.toml ${puzzles}/seven-blocks.toml ${puzzles}/no-arrangement.toml
        ${puzzles}/slothouber-graatsma.toml ${puzzles}/conway.toml ${puzzles}/dominoes.toml)
    if(NOT EXISTS ${PREFIX}/${installed})
        message(FATAL_ERROR "missing after install: ${installed}")
    endif()
endforeach()

execute_process(COMMAND ${VALIDATE} ${PREFIX}/${desktop_entry}
    RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(invalid OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop entry does not validate: ${report}")
endif()

# Offline: the screenshot's address is not fetched. Any pedantic remark fails too.
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net ${PREFIX}/${metainfo}
    RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
string(STRIP "${report}" report)
if(invalid OR NOT report MATCHES "^✔ Validation was successful.$")
    message(FATAL_ERROR "metainfo does not validate: ${report}")
endif()

# The newest release the metainfo names is the version the programs say.
file(READ ${PREFIX}/${metainfo} text)
string(REGEX MATCH "<release version=\"([^\"]+)\"" release "${text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "the metainfo's newest release is '${CMAKE_MATCH_1}', the project's version ${VERSION}")
endif()
