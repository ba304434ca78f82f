# questloom_stamp_version(<target> <major> <minor> <build> <revision>)
#
# Stamps a program or shared object with its four-part file version in an ELF note
# section (.note.questloom.version, owner "Questloom", type 1, four 16-bit parts),
# which platform::readFileVersion reads back from the file on disk.
function(questloom_stamp_version target major minor build revision)
    foreach(part IN ITEMS ${major} ${minor} ${build} ${revision})
        if(NOT part MATCHES "^[0-9]+$" OR part GREATER 65535)
            message(FATAL_ERROR "questloom_stamp_version: bad version part '${part}' for ${target}")
        endif()
    endforeach()
    set(note "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.S")
    file(CONFIGURE OUTPUT "${note}" CONTENT
"/* Generated: file version ${major}.${minor}.${build}.${revision} of ${target}. */
    .pushsection .note.questloom.version, \"a\", @note
    .balign 4
    .long 10
    .long 8
    .long 1
    .asciz \"Questloom\"
    .balign 4
    .short ${major}, ${minor}, ${build}, ${revision}
    .balign 4
    .popsection
    .section .note.GNU-stack, \"\", @progbits
")
    target_sources(${target} PRIVATE "${note}")
endfunction()
