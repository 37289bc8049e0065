# Links a target to the given wxWidgets libraries (base, core, gl, ...),
# passing their include paths, definitions and flags on to its users.
function(tessoly_link_toolkit target)
    find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
    target_include_directories(${target} PUBLIC ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(${target} PUBLIC ${wxWidgets_DEFINITIONS})
    target_compile_options(${target} PUBLIC ${wxWidgets_CXX_FLAGS})
    target_link_libraries(${target} PUBLIC ${wxWidgets_LIBRARIES})
endfunction()
