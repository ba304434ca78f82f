# questloom_embed_files(<target> <kind> <name regex> <register> <source> <NAME> <file> ...)
#
# The common part of the resource functions: embeds each file into <target> as it is (an
# assembly file with .incbin, hidden symbols questloom_<kind>_<target>_<n>) and writes <source>,
# which declares the symbols and defines the function <register>() that calls
#   <kind>_register("NAME", bytes, size)
# once per file; the caller puts the include and the function it calls into <source> through
# the variables QUESTLOOM_EMBED_PROLOGUE and QUESTLOOM_EMBED_CALL (a function name). Files
# in the build tree may be generated; others must exist when the project is configured.
function(questloom_embed_files target kind name_regex register source)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "${register}: give NAME file pairs for ${target}")
    endif()

    string(MAKE_C_IDENTIFIER "${target}" id)
    get_filename_component(out_dir "${source}" DIRECTORY)
    set(assembly "${out_dir}/${register}.S")
    set(asm "/* Generated: the ${kind} resources compiled into ${target}. */\n    .section .rodata\n")
    set(declarations "")
    set(calls "")
    set(files "")
    set(index 0)
    while(index LESS count)
        list(GET pairs ${index} name)
        math(EXPR next "${index} + 1")
        list(GET pairs ${next} file)
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        string(FIND "${file}" "${CMAKE_BINARY_DIR}/" in_build)
        if(NOT in_build EQUAL 0 AND NOT EXISTS "${file}")
            message(FATAL_ERROR "${register}: ${file} does not exist")
        endif()
        if(NOT name MATCHES "${name_regex}")
            message(FATAL_ERROR "${register}: bad resource name '${name}'")
        endif()
        set(symbol "questloom_${kind}_${id}_${index}")
        string(APPEND asm "    .balign 16\n    .global ${symbol}\n    .hidden ${symbol}\n"
                          "${symbol}:\n    .incbin \"${file}\"\n"
                          "    .global ${symbol}_end\n    .hidden ${symbol}_end\n${symbol}_end:\n")
        string(APPEND declarations
               "extern \"C\" const uint8_t ${symbol}[];\nextern \"C\" const uint8_t ${symbol}_end[];\n")
        string(APPEND calls
               "    ${QUESTLOOM_EMBED_CALL}(\"${name}\", ${symbol}, size_t(${symbol}_end - ${symbol}));\n")
        list(APPEND files "${file}")
        math(EXPR index "${index} + 2")
    endwhile()
    string(APPEND asm "    .section .note.GNU-stack, \"\", @progbits\n")

    file(CONFIGURE OUTPUT "${assembly}" CONTENT "${asm}")
    file(CONFIGURE OUTPUT "${source}" CONTENT
"// Generated: registers the ${kind} resources compiled into ${target}.
${QUESTLOOM_EMBED_PROLOGUE}
#include <cstddef>
#include <cstdint>

${declarations}
void ${register}() {
${calls}}
")
    set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE "${assembly}" "${source}")
endfunction()
