# QUORVEL_SANITIZE: a list of sanitizers (address;undefined) applied to everything built here.
# Any finding stops the program, so a test cannot pass while a sanitizer reports.

set(QUORVEL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined")

if(QUORVEL_SANITIZE)
    list(JOIN QUORVEL_SANITIZE "," quorvel_sanitizers)
    add_compile_options(-fsanitize=${quorvel_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${quorvel_sanitizers})
endif()
