# quorvel_dragonbox: the Dragonbox headers (Debian package libdragonbox-dev), the shortest digits
# that read back as a double, for whoever links it. Only its header part is used, so the native
# and the browser builds take the same headers; their folder holds nothing but the library's, so
# the browser toolchain may see it.
file(GLOB QUORVEL_DRAGONBOX_CANDIDATES LIST_DIRECTORIES true /usr/local/include/dragonbox-* /usr/include/dragonbox-*)
find_path(QUORVEL_DRAGONBOX_INCLUDE dragonbox/dragonbox.h PATHS ${QUORVEL_DRAGONBOX_CANDIDATES} NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVEL_DRAGONBOX_INCLUDE)
    message(FATAL_ERROR "dragonbox/dragonbox.h not found: install libdragonbox-dev (scripts/setup.sh does)")
endif()
add_library(quorvel_dragonbox INTERFACE)
target_include_directories(quorvel_dragonbox SYSTEM INTERFACE ${QUORVEL_DRAGONBOX_INCLUDE})
