# questloom_add_picture_resources(<target> <NAME> <file> [<NAME> <file> ...])
#
# Compiles picture files (BMP, or any format a registered picture class reads) into <target>
# as named resources, which TBitmap::LoadFromResourceName and the other resource loaders
# find by name (case-insensitive). The bytes are embedded as they are; the registration runs
# before main, and the archive is linked whole so it also works when <target> is a library.
function(questloom_add_picture_resources target)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "questloom_add_picture_resources: give NAME file pairs for ${target}")
    endif()

    get_property(serial GLOBAL PROPERTY QUESTLOOM_PICTURE_RESOURCE_SERIAL)
    if(NOT serial)
        set(serial 0)
    endif()
    math(EXPR serial "${serial} + 1")
    set_property(GLOBAL PROPERTY QUESTLOOM_PICTURE_RESOURCE_SERIAL ${serial})
    set(stem "questloom_pictures_${serial}")
    set(assembly "${CMAKE_CURRENT_BINARY_DIR}/${stem}.S")
    set(registration "${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp")

    set(asm "/* Generated: pictures compiled into ${target}. */\n    .section .rodata\n")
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
            message(FATAL_ERROR "questloom_add_picture_resources: ${file} does not exist")
        endif()
        if(NOT name MATCHES "^[A-Za-z0-9_.-]+$")
            message(FATAL_ERROR "questloom_add_picture_resources: bad resource name '${name}'")
        endif()
        set(symbol "${stem}_${index}")
        string(APPEND asm "    .balign 16\n${symbol}:\n    .incbin \"${file}\"\n${symbol}_end:\n"
                          "    .global ${symbol}\n    .global ${symbol}_end\n    .hidden ${symbol}\n"
                          "    .hidden ${symbol}_end\n")
        string(APPEND declarations
               "extern \"C\" const uint8_t ${symbol}[];\nextern \"C\" const uint8_t ${symbol}_end[];\n")
        string(APPEND calls
               "    vcl::registerPictureResource(\"${name}\", ${symbol}, size_t(${symbol}_end - ${symbol}));\n")
        list(APPEND files "${file}")
        math(EXPR index "${index} + 2")
    endwhile()
    string(APPEND asm "    .section .note.GNU-stack, \"\", @progbits\n")
    file(CONFIGURE OUTPUT "${assembly}" CONTENT "${asm}")
    file(CONFIGURE OUTPUT "${registration}" CONTENT
"// Generated: registers the pictures compiled into ${target}.
#include \"vcl/graphics/PictureResources.h\"

#include <cstddef>
#include <cstdint>

${declarations}
namespace {
const bool registered = [] {
${calls}    return true;
}();
} // namespace
")
    set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${files}")
    add_library(${stem} STATIC "${assembly}" "${registration}")
    target_link_libraries(${stem} PRIVATE questloom_vcl_graphics)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${stem}>")
    else()
        target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${stem}>")
    endif()
endfunction()
