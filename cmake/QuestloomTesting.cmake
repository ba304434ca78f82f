# questloom_add_test(<name> LABEL <label> SOURCES <files...> [LIBS <targets...>] [GUI])
#
# One GoogleTest executable, registered with CTest test by test under the folder's label.
# GUI tests get a main that creates the Qt application on the offscreen platform.
include(GoogleTest)

function(questloom_add_test name)
    cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE questloom_test_gui_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name}
        PROPERTIES LABELS "${ARG_LABEL}"
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
        DISCOVERY_TIMEOUT 60)
endfunction()
