# questloom_add_fuzz_target(<name> LABEL <label> SOURCES <files...> [LIBS <targets...>]
#                           CORPUS <folder>)
#
# A fuzz entry (LLVMFuzzerTestOneInput) over a reader. Every build makes <name>_corpus, a
# runner that feeds each file of the committed seed corpus to the entry, registered with
# CTest as a regression test. With QUESTLOOM_FUZZ (clang only) the build also makes
# <name>_fuzzer, the libFuzzer program that scripts/fuzz runs.

option(QUESTLOOM_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(QUESTLOOM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUESTLOOM_FUZZ needs clang: configure with CXX=clang++ CC=clang")
    endif()
    # Coverage for everything the fuzzers reach; the fuzzer's main is linked per target.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

function(questloom_add_fuzz_target name)
    cmake_parse_arguments(ARG "" "LABEL;CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_corpus ${ARG_SOURCES})
    target_link_libraries(${name}_corpus PRIVATE ${ARG_LIBS} questloom_fuzz_corpus_main)
    add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${ARG_CORPUS})
    set_tests_properties(${name}_corpus PROPERTIES
        LABELS "${ARG_LABEL};fuzz"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
    if(QUESTLOOM_FUZZ)
        add_executable(${name}_fuzzer ${ARG_SOURCES})
        target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LIBS})
        target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
        set_property(GLOBAL APPEND PROPERTY QUESTLOOM_FUZZ_CORPORA "${name}=${ARG_CORPUS}")
    endif()
endfunction()

# Writes the list of fuzz targets and their seed folders for scripts/fuzz.
function(questloom_write_fuzz_target_list)
    get_property(corpora GLOBAL PROPERTY QUESTLOOM_FUZZ_CORPORA)
    list(JOIN corpora "\n" text)
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz-targets.txt" "${text}\n")
endfunction()
