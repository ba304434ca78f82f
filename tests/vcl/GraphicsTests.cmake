# Tests of vcl/graphics.
file(GLOB vcl_graphics_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Graphics*Test.cpp)
questloom_add_test(vcl_graphics_tests LABEL vcl
    SOURCES ${vcl_graphics_test_sources}
    LIBS questloom_vcl_graphics)
