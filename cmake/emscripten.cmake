# The web page's toolchain: Debian's Emscripten (3.1.6 on Debian 12, 3.1.69 on 13), which keeps
# its own frozen library cache.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten 3.1.6 runs its JavaScript optimiser (at the link) with the node it finds on PATH,
# which finds Debian's acorn only when it is Debian's own node; another one (a node from
# nodejs.org, as these machines have first on PATH) needs NODE_PATH to reach Debian's modules.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
