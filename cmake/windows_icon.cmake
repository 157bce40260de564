# cmake -D SVG=drawing.svg -D ICO=icon.ico -P windows_icon.cmake
# Renders the drawing at each size Windows picks from (the title bar's 16 up to the large
# icons' 256) and packs them into one .ico, the largest as PNG, as Windows keeps it.
set(sizes 16 24 32 48 64 128 256)
get_filename_component(work "${ICO}" DIRECTORY)
set(work "${work}/icon_sizes")
file(MAKE_DIRECTORY "${work}")
set(images)
foreach(size IN LISTS sizes)
    set(png "${work}/${size}.png")
    execute_process(COMMAND rsvg-convert --width ${size} --height ${size} --keep-aspect-ratio
                            --output "${png}" "${SVG}"
        COMMAND_ERROR_IS_FATAL ANY)
    if(size EQUAL 256)
        list(APPEND images "--raw=${png}")
    else()
        list(APPEND images "${png}")
    endif()
endforeach()
execute_process(COMMAND icotool --create --output "${ICO}" ${images} COMMAND_ERROR_IS_FATAL ANY)
