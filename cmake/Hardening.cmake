# The hardening a distribution gives its packages, for every build that can be
# installed: a stack protector, fortified calls (they need optimisation),
# position-independent programs and read-only relocations bound at start.
# The sanitizer builds only link hardened: they are test builds, their
# instrumentation checks the stack itself and replaces the fortified calls.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

add_link_options(-Wl,-z,relro -Wl,-z,now)
if(NOT QUELDA_SANITIZE AND NOT QUELDA_FUZZ)
    add_compile_options(-fstack-protector-strong)
    # Packaging passes its own (CPPFLAGS): the same value, not defined twice.
    if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
        add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
endif()
