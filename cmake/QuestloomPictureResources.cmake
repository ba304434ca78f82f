# questloom_add_picture_resources(<target> <NAME> <file> [<NAME> <file> ...])
#
# Compiles picture files (BMP, icons and cursors, or any format a registered picture class
# reads) into <target> as named resources, which TBitmap::LoadFromResourceName and
# TIcon::LoadFromResourceName find by name (case-insensitive). The bytes are embedded as they
# are, with the function
#   void registerPictureResources_<target>();
# declared in the generated header "PictureResources_<target>.h" (<target> made a C
# identifier). The program calls it once at start-up: an explicit call, so that a static
# library's pictures are never dropped by the linker. One call per target.
include(QuestloomEmbeddedFiles)

function(questloom_add_picture_resources target)
    get_target_property(done ${target} QUESTLOOM_PICTURE_RESOURCES)
    if(done)
        message(FATAL_ERROR "questloom_add_picture_resources: ${target} has its pictures already")
    endif()
    set_target_properties(${target} PROPERTIES QUESTLOOM_PICTURE_RESOURCES ON)

    string(MAKE_C_IDENTIFIER "${target}" id)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/picture_resources/${id}")
    set(header "${out_dir}/PictureResources_${id}.h")
    file(CONFIGURE OUTPUT "${header}" CONTENT
"// Generated: the pictures compiled into ${target}.
#pragma once

/** Registers the pictures compiled into ${target}; call once at start-up. */
void registerPictureResources_${id}();
")
    set(QUESTLOOM_EMBED_PROLOGUE
        "#include \"PictureResources_${id}.h\"\n\n#include \"vcl/graphics/PictureResources.h\"\n")
    set(QUESTLOOM_EMBED_CALL "vcl::registerPictureResource")
    questloom_embed_files(${target} picture "^[A-Za-z0-9_.-]+$" "registerPictureResources_${id}"
                          "${out_dir}/PictureResources_${id}.cpp" ${ARGN})
    target_sources(${target} PRIVATE "${header}")
    target_include_directories(${target} PUBLIC "${out_dir}")
    target_link_libraries(${target} PUBLIC questloom_vcl_graphics)
endfunction()
