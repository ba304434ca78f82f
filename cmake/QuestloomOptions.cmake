# Compiler settings shared by every target of the project.

option(QUESTLOOM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_compile_options(-Wall -Wextra)

# A compiler cache, where one is installed, makes rebuilds of several checkouts cheap.
find_program(QUESTLOOM_CCACHE ccache)
if(QUESTLOOM_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${QUESTLOOM_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${QUESTLOOM_CCACHE}")
endif()

if(QUESTLOOM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Our data strings are code-page bytes: no implicit conversion to or from QString.
set(QUESTLOOM_QT_DEFINITIONS
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING
    QT_NO_KEYWORDS)

# Applies the strict Qt settings to a target that uses Qt.
function(questloom_use_qt target)
    target_compile_definitions(${target} PRIVATE ${QUESTLOOM_QT_DEFINITIONS})
endfunction()
