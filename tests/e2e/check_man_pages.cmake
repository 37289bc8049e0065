# Formats each manual page as man(1) does, with every warning on: nothing may be reported.
find_program(GROFF groff REQUIRED)
foreach(page ${PAGES})
    execute_process(COMMAND ${GROFF} -k -man -ww -z ${page}
        RESULT_VARIABLE failed OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(failed OR NOT report STREQUAL "")
        message(FATAL_ERROR "${page}: ${report}")
    endif()
endforeach()
