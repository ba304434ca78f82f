# questloom_add_picture_resources(<target> <NAME> <file> [<NAME> <file> ...])
#
# Compiles picture files (BMP, icons and cursors, or any format a registered picture class
# reads) into <target> as named resources, which TBitmap::LoadFromResourceName and
# TIcon::LoadFromResourceName find by name (case-insensitive). The bytes are embedded as they
# are, with the function
#   void registerPictureResources_<target>();
# declared in the generated header "PictureResources_<target>.h" (<target> made a C
# identifier). The program calls it once at start-up: an explicit call, so that a static
# library's pictures are never dropped by the linker. One call per target. (The embedding is
# questloom_embed_files, in QuestloomResources.cmake.)
function(questloom_add_picture_resources target)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "questloom_add_picture_resources: give NAME file pairs for ${target}")
    endif()
    set(items "")
    set(index 0)
    while(index LESS count)
        list(GET pairs ${index} name)
        math(EXPR next "${index} + 1")
        list(GET pairs ${next} file)
        list(APPEND items "\"${name}\"" "${name}" "${file}")
        math(EXPR index "${index} + 2")
    endwhile()
    questloom_embed_files(${target} KIND picture_resources PREFIX PictureResources
        CALL vcl::registerPictureResource INCLUDE vcl/graphics/PictureResources.h
        LIBRARY questloom_vcl_graphics ITEMS ${items})
endfunction()
