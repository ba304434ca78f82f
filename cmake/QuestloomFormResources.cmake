# questloom_add_form_resources(<target> <files...>)
#
# Compiles form-resource texts (UTF-8, one form class each) into <target>. The texts are
# checked when the target builds (a malformed one stops the build, naming its file and
# line) and stored as static tables in a generated source, with the function
#   void registerFormResources_<target>();
# declared in the generated header "FormResources_<target>.h" (<target> made a C
# identifier). The program calls it once at start-up: an explicit call, so that a static
# library's resources are never dropped by the linker.
function(questloom_add_form_resources target)
    set(files ${ARGN})
    if(NOT files)
        message(FATAL_ERROR "questloom_add_form_resources: no files for ${target}")
    endif()
    string(MAKE_C_IDENTIFIER "${target}" id)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/form_resources/${id}")
    set(source "${out_dir}/FormResources_${id}.cpp")
    set(header "${out_dir}/FormResources_${id}.h")
    set(inputs)
    foreach(file IN LISTS files)
        get_filename_component(path "${file}" ABSOLUTE)
        list(APPEND inputs "${path}")
    endforeach()
    add_custom_command(
        OUTPUT "${source}" "${header}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
        COMMAND questloom_formc "registerFormResources_${id}" "${source}" "${header}" ${inputs}
        DEPENDS questloom_formc ${inputs}
        COMMENT "Compiling the form resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${source}" "${header}")
    target_include_directories(${target} PUBLIC "${out_dir}")
    target_link_libraries(${target} PUBLIC questloom_vcl_core)
endfunction()
