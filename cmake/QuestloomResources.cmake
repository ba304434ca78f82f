# questloom_add_resources(<target> <TYPE> <NAME> <file> [<TYPE> <NAME> <file> ...])
#
# Compiles files into <target> as named resources of a type (RCDATA for plain binary data, or
# any type name of the program's own), which FindResource and TResourceStream find by module,
# name and type (both compared without regard to case). A file may be the output of another
# target of the build ($<TARGET_FILE:other>), which is then built first. The bytes are
# embedded as they are, with the function
#   void registerResources_<target>();
# declared in the generated header "Resources_<target>.h" (<target> made a C identifier). The
# program calls it once at start-up: an explicit call, so that a static library's resources
# are never dropped by the linker. One call per target.
function(questloom_add_resources target)
    set(triples ${ARGN})
    list(LENGTH triples count)
    math(EXPR rest "${count} % 3")
    if(count EQUAL 0 OR NOT rest EQUAL 0)
        message(FATAL_ERROR "questloom_add_resources: give TYPE NAME file triples for ${target}")
    endif()
    set(items "")
    set(index 0)
    while(index LESS count)
        list(GET triples ${index} type)
        math(EXPR at "${index} + 1")
        list(GET triples ${at} name)
        math(EXPR at "${index} + 2")
        list(GET triples ${at} file)
        if(NOT type MATCHES "^[A-Za-z0-9_.-]+$")
            message(FATAL_ERROR "questloom_add_resources: bad resource type '${type}'")
        endif()
        list(APPEND items "\"${type}\", \"${name}\"" "${name}" "${file}")
        math(EXPR index "${index} + 3")
    endwhile()
    questloom_embed_files(${target} KIND resources PREFIX Resources
        CALL vcl::registerResource INCLUDE vcl/core/Resources.h LIBRARY questloom_vcl_core
        ITEMS ${items})
endfunction()

# questloom_embed_files(<target> KIND <kind> PREFIX <Prefix> CALL <function> INCLUDE <header>
#                       LIBRARY <library> ITEMS <arguments> <name> <file> ...)
#
# What the resource helpers share: the files go into an assembler source (.incbin), and the
# generated register<Prefix>_<target>() calls <function>(<arguments>, bytes, size) for each,
# <name> being the resource name, checked here ("#101" names a numbered resource). A file named
# $<TARGET_FILE:other> is copied once that target is built; a file in the build tree may be
# made by a custom command of the build. LIBRARY (optional) is what <function> lives in. One
# call per target and kind.
function(questloom_embed_files target)
    cmake_parse_arguments(ARG "" "KIND;PREFIX;CALL;INCLUDE;LIBRARY" "ITEMS" ${ARGN})
    get_target_property(done ${target} QUESTLOOM_EMBEDDED_${ARG_KIND})
    if(done)
        message(FATAL_ERROR "${ARG_KIND} of ${target} are compiled in already")
    endif()
    set_target_properties(${target} PROPERTIES QUESTLOOM_EMBEDDED_${ARG_KIND} ON)

    string(MAKE_C_IDENTIFIER "${target}" id)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${ARG_KIND}/${id}")
    set(assembly "${out_dir}/${ARG_PREFIX}_${id}.S")
    set(source "${out_dir}/${ARG_PREFIX}_${id}.cpp")
    set(header "${out_dir}/${ARG_PREFIX}_${id}.h")

    set(asm "/* Generated: the ${ARG_KIND} compiled into ${target}. */\n    .section .rodata\n")
    set(declarations "")
    set(calls "")
    set(files "")
    list(LENGTH ARG_ITEMS count)
    set(index 0)
    while(index LESS count)
        list(GET ARG_ITEMS ${index} arguments)
        math(EXPR at "${index} + 1")
        list(GET ARG_ITEMS ${at} name)
        math(EXPR at "${index} + 2")
        list(GET ARG_ITEMS ${at} file)
        if(NOT name MATCHES "^#?[A-Za-z0-9_.-]+$")
            message(FATAL_ERROR "${target}: bad resource name '${name}'")
        endif()
        if(file MATCHES "^\\$<TARGET_FILE:([^>]+)>$")
            # Another target's output: copied beside the generated sources once it is built,
            # so that the assembler has a path and the build an edge.
            set(producer "${CMAKE_MATCH_1}")
            set(copy "${out_dir}/${index}_${name}.bin")
            add_custom_command(
                OUTPUT "${copy}"
                COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${producer}>" "${copy}"
                DEPENDS ${producer}
                COMMENT "Taking ${producer} as resource ${name} of ${target}"
                VERBATIM)
            set_source_files_properties("${copy}" PROPERTIES HEADER_FILE_ONLY ON)
            target_sources(${target} PRIVATE "${copy}")
            set(file "${copy}")
        else()
            get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
            string(FIND "${file}" "${CMAKE_BINARY_DIR}/" in_build)
            if(NOT in_build EQUAL 0 AND NOT EXISTS "${file}")
                message(FATAL_ERROR "${target}: ${file} does not exist")
            endif()
        endif()
        set(symbol "questloom_${ARG_KIND}_${id}_${index}")
        string(APPEND asm "    .balign 16\n    .global ${symbol}\n    .hidden ${symbol}\n"
                          "${symbol}:\n    .incbin \"${file}\"\n"
                          "    .global ${symbol}_end\n    .hidden ${symbol}_end\n${symbol}_end:\n")
        string(APPEND declarations
               "extern \"C\" const uint8_t ${symbol}[];\nextern \"C\" const uint8_t ${symbol}_end[];\n")
        string(APPEND calls
               "    ${ARG_CALL}(${arguments}, ${symbol}, size_t(${symbol}_end - ${symbol}));\n")
        list(APPEND files "${file}")
        math(EXPR index "${index} + 3")
    endwhile()
    string(APPEND asm "    .section .note.GNU-stack, \"\", @progbits\n")

    file(CONFIGURE OUTPUT "${assembly}" CONTENT "${asm}")
    file(CONFIGURE OUTPUT "${header}" CONTENT
"// Generated: the ${ARG_KIND} compiled into ${target}.
#pragma once

/** Registers the ${ARG_KIND} compiled into ${target}; call once at start-up. */
void register${ARG_PREFIX}_${id}();
")
    file(CONFIGURE OUTPUT "${source}" CONTENT
"// Generated: registers the ${ARG_KIND} compiled into ${target}.
#include \"${ARG_PREFIX}_${id}.h\"

#include \"${ARG_INCLUDE}\"

#include <cstddef>
#include <cstdint>

${declarations}
void register${ARG_PREFIX}_${id}() {
${calls}}
")
    set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE "${assembly}" "${source}" "${header}")
    target_include_directories(${target} PUBLIC "${out_dir}")
    if(ARG_LIBRARY)
        target_link_libraries(${target} PUBLIC ${ARG_LIBRARY})
    endif()
endfunction()
