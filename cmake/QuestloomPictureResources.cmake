# questloom_add_picture_resources(<target> <NAME> <file> [<NAME> <file> ...])
#
# Compiles picture files (BMP, icons and cursors, or any format a registered picture class
# reads; committed files or the outputs of an add_custom_command of the same directory) into
# <target> as named resources, which TBitmap::LoadFromResourceName and
# TIcon::LoadFromResourceName find by name (case-insensitive). The bytes are embedded as they
# are, with the function
#   void registerPictureResources_<target>();
# declared in the generated header "PictureResources_<target>.h" (<target> made a C
# identifier). The program calls it once at start-up: an explicit call, so that a static
# library's pictures are never dropped by the linker. One call per target.
function(questloom_add_picture_resources target)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "questloom_add_picture_resources: give NAME file pairs for ${target}")
    endif()
    get_target_property(done ${target} QUESTLOOM_PICTURE_RESOURCES)
    if(done)
        message(FATAL_ERROR "questloom_add_picture_resources: ${target} has its pictures already")
    endif()
    set_target_properties(${target} PROPERTIES QUESTLOOM_PICTURE_RESOURCES ON)

    string(MAKE_C_IDENTIFIER "${target}" id)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/picture_resources/${id}")
    set(assembly "${out_dir}/PictureResources_${id}.S")
    set(source "${out_dir}/PictureResources_${id}.cpp")
    set(header "${out_dir}/PictureResources_${id}.h")

    set(asm "/* Generated: the pictures compiled into ${target}. */\n    .section .rodata\n")
    set(declarations "")
    set(calls "")
    set(files "")
    set(index 0)
    while(index LESS count)
        list(GET pairs ${index} name)
        math(EXPR next "${index} + 1")
        list(GET pairs ${next} file)
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT EXISTS "${file}")
            # A picture a build step draws is made later, by the command that outputs it.
            get_source_file_property(generated "${file}" GENERATED)
            if(NOT generated)
                message(FATAL_ERROR "questloom_add_picture_resources: ${file} does not exist")
            endif()
        endif()
        if(NOT name MATCHES "^[A-Za-z0-9_.-]+$")
            message(FATAL_ERROR "questloom_add_picture_resources: bad resource name '${name}'")
        endif()
        set(symbol "questloom_picture_${id}_${index}")
        string(APPEND asm "    .balign 16\n    .global ${symbol}\n    .hidden ${symbol}\n"
                          "${symbol}:\n    .incbin \"${file}\"\n"
                          "    .global ${symbol}_end\n    .hidden ${symbol}_end\n${symbol}_end:\n")
        string(APPEND declarations
               "extern \"C\" const uint8_t ${symbol}[];\nextern \"C\" const uint8_t ${symbol}_end[];\n")
        string(APPEND calls
               "    vcl::registerPictureResource(\"${name}\", ${symbol}, size_t(${symbol}_end - ${symbol}));\n")
        list(APPEND files "${file}")
        math(EXPR index "${index} + 2")
    endwhile()
    string(APPEND asm "    .section .note.GNU-stack, \"\", @progbits\n")

    file(CONFIGURE OUTPUT "${assembly}" CONTENT "${asm}")
    file(CONFIGURE OUTPUT "${header}" CONTENT
"// Generated: the pictures compiled into ${target}.
#pragma once

/** Registers the pictures compiled into ${target}; call once at start-up. */
void registerPictureResources_${id}();
")
    file(CONFIGURE OUTPUT "${source}" CONTENT
"// Generated: registers the pictures compiled into ${target}.
#include \"PictureResources_${id}.h\"

#include \"vcl/graphics/PictureResources.h\"

#include <cstddef>
#include <cstdint>

${declarations}
void registerPictureResources_${id}() {
${calls}}
")
    set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE "${assembly}" "${source}" "${header}")
    target_include_directories(${target} PUBLIC "${out_dir}")
    target_link_libraries(${target} PUBLIC questloom_vcl_graphics)
endfunction()
