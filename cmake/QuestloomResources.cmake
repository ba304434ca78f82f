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
    get_target_property(done ${target} QUESTLOOM_RESOURCES)
    if(done)
        message(FATAL_ERROR "questloom_add_resources: ${target} has its resources already")
    endif()
    set_target_properties(${target} PROPERTIES QUESTLOOM_RESOURCES ON)

    string(MAKE_C_IDENTIFIER "${target}" id)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/resources/${id}")
    set(assembly "${out_dir}/Resources_${id}.S")
    set(source "${out_dir}/Resources_${id}.cpp")
    set(header "${out_dir}/Resources_${id}.h")

    set(asm "/* Generated: the resources compiled into ${target}. */\n    .section .rodata\n")
    set(declarations "")
    set(calls "")
    set(files "")
    set(index 0)
    while(index LESS count)
        list(GET triples ${index} type)
        math(EXPR at "${index} + 1")
        list(GET triples ${at} name)
        math(EXPR at "${index} + 2")
        list(GET triples ${at} file)
        foreach(word type name)
            if(NOT ${word} MATCHES "^[A-Za-z0-9_.-]+$")
                message(FATAL_ERROR "questloom_add_resources: bad resource ${word} '${${word}}'")
            endif()
        endforeach()
        if(file MATCHES "^\\$<TARGET_FILE:([^>]+)>$")
            # Another target's output: copied beside the generated sources once it is built,
            # so that the assembler has a path and the build an edge.
            set(producer "${CMAKE_MATCH_1}")
            set(copy "${out_dir}/${type}_${name}.bin")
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
            if(NOT EXISTS "${file}")
                message(FATAL_ERROR "questloom_add_resources: ${file} does not exist")
            endif()
        endif()
        set(symbol "questloom_resource_${id}_${index}")
        string(APPEND asm "    .balign 16\n    .global ${symbol}\n    .hidden ${symbol}\n"
                          "${symbol}:\n    .incbin \"${file}\"\n"
                          "    .global ${symbol}_end\n    .hidden ${symbol}_end\n${symbol}_end:\n")
        string(APPEND declarations
               "extern \"C\" const uint8_t ${symbol}[];\nextern \"C\" const uint8_t ${symbol}_end[];\n")
        string(APPEND calls
               "    vcl::registerResource(\"${type}\", \"${name}\", ${symbol}, size_t(${symbol}_end - ${symbol}));\n")
        list(APPEND files "${file}")
        math(EXPR index "${index} + 3")
    endwhile()
    string(APPEND asm "    .section .note.GNU-stack, \"\", @progbits\n")

    file(CONFIGURE OUTPUT "${assembly}" CONTENT "${asm}")
    file(CONFIGURE OUTPUT "${header}" CONTENT
"// Generated: the resources compiled into ${target}.
#pragma once

/** Registers the resources compiled into ${target}; call once at start-up. */
void registerResources_${id}();
")
    file(CONFIGURE OUTPUT "${source}" CONTENT
"// Generated: registers the resources compiled into ${target}.
#include \"Resources_${id}.h\"

#include \"vcl/core/Resources.h\"

#include <cstddef>
#include <cstdint>

${declarations}
void registerResources_${id}() {
${calls}}
")
    set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE "${assembly}" "${source}" "${header}")
    target_include_directories(${target} PUBLIC "${out_dir}")
    target_link_libraries(${target} PUBLIC questloom_vcl_core)
endfunction()
