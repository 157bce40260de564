# add_wayland_client_protocol(TARGET XML): the client side of a Wayland protocol, made from
# its description by wayland-scanner as a header and C glue, built into TARGET, whose sources
# then include "<name>-client-protocol.h". The glue is C: its interfaces are const objects
# that C++ would keep private to their file.
find_package(PkgConfig REQUIRED)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT WAYLAND_SCANNER)
    message(FATAL_ERROR "wayland-scanner not found (Debian's libwayland-bin)")
endif()

function(add_wayland_client_protocol target xml)
    get_filename_component(name "${xml}" NAME_WE)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/protocols")
    add_custom_command(
        OUTPUT "${dir}/${name}-client-protocol.h" "${dir}/${name}-protocol.c"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
        COMMAND "${WAYLAND_SCANNER}" client-header "${xml}" "${dir}/${name}-client-protocol.h"
        COMMAND "${WAYLAND_SCANNER}" private-code "${xml}" "${dir}/${name}-protocol.c"
        DEPENDS "${xml}"
        VERBATIM)
    target_sources(${target} PRIVATE
        "${dir}/${name}-client-protocol.h" "${dir}/${name}-protocol.c")
    target_include_directories(${target} PRIVATE "${dir}")
endfunction()
