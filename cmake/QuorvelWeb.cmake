# What the browser build (Debian's emscripten 3.1.6) needs beyond its CMake toolchain file.

if(NOT EMSCRIPTEN)
    return()
endif()

# Its JavaScript passes (acorn and friends) are found only through Debian's node-modules folder.
# Setting it on the link step itself keeps builds working however they are started, not only
# from the presets.
set(QUORVEL_NODE_PATH "/usr/share/nodejs" CACHE PATH "Node modules that emscripten's JavaScript tools load")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${QUORVEL_NODE_PATH}")

# Its libc++ has only <experimental/coroutine> (see engine/coroutine_compat.h), which clang 14
# marks as deprecated; nothing else is silenced.
target_compile_options(quorvel_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
