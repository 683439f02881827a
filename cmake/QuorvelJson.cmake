# quorvel_json: the nlohmann-json headers (Debian package nlohmann-json3-dev) for whoever links it.
#
# The browser toolchain must never see the host's whole system include folder (its C and C++
# headers would shadow the toolchain's own), so there the library's folder alone is linked into a
# small include folder of the build tree and only that joins the include path.

if(EMSCRIPTEN)
    # The toolchain searches only its own sysroot; the headers are the host's, in its usual places.
    find_path(QUORVEL_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/local/include /usr/include NO_CMAKE_FIND_ROOT_PATH)
    if(NOT QUORVEL_NLOHMANN_INCLUDE)
        message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/setup.sh does)")
    endif()
    set(QUORVEL_JSON_INCLUDE_DIR ${CMAKE_BINARY_DIR}/json_include)
    file(MAKE_DIRECTORY ${QUORVEL_JSON_INCLUDE_DIR})
    file(CREATE_LINK ${QUORVEL_NLOHMANN_INCLUDE}/nlohmann ${QUORVEL_JSON_INCLUDE_DIR}/nlohmann
         SYMBOLIC COPY_ON_ERROR)
    add_library(quorvel_json INTERFACE)
    target_include_directories(quorvel_json SYSTEM INTERFACE ${QUORVEL_JSON_INCLUDE_DIR})
else()
    find_package(nlohmann_json 3.10 CONFIG QUIET)
    if(NOT nlohmann_json_FOUND)
        message(FATAL_ERROR "nlohmann-json 3.10 or later not found: install nlohmann-json3-dev (scripts/setup.sh does)")
    endif()
    add_library(quorvel_json INTERFACE)
    target_link_libraries(quorvel_json INTERFACE nlohmann_json::nlohmann_json)
endif()
