# Debian's hardening of a program, as dpkg-buildflags gives it to the packages of the
# distribution: the stack protector (-fstack-protector-strong), the fortified C library calls
# (-D_FORTIFY_SOURCE=2, the *_chk functions where the size of a buffer is known), the format
# string checks and read-only relocations after loading (-Wl,-z,relro). Beside them:
#   - control-flow protection (-fcf-protection), which the compiler has on x86 and Debian 12's
#     dpkg-buildflags does not yet name;
#   - immediate binding (-Wl,-z,now, BIND_NOW), which dpkg-buildflags gives only when asked
#     (hardening=+bindnow): the program's symbols are all bound at start, before the
#     relocations become read-only. Measured with bench/compare_startup.sh and callgrind, it
#     costs the start-up 0.2 % more instructions and no change of the start-up ratio beyond
#     the noise (bench/README.md), well under the 2 % that would have kept it out.
# Only the hardening flags are taken: the optimisation and the debug information stay those of
# the build type.
#
# _FORTIFY_SOURCE works only in an optimised build, so the hardening is on by default in the
# optimised build types (the release and bench presets) and off in the others.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(hardening_default ON)
else()
    set(hardening_default OFF)
endif()
option(GEARMOD_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)"
       ${hardening_default})
if(NOT GEARMOD_HARDENING)
    return()
endif()

find_program(GEARMOD_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT GEARMOD_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "GEARMOD_HARDENING needs dpkg-buildflags (Debian package dpkg-dev): "
                        "run scripts/deps.sh build, or configure with -DGEARMOD_HARDENING=OFF")
endif()

set(hardening_compile)
set(hardening_link)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${GEARMOD_DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    foreach(flag IN LISTS flags)
        if(flag MATCHES "^(-fstack-protector|-fstack-clash-protection|-fcf-protection|-D_FORTIFY_SOURCE=|-Wformat|-Werror=format-security|-Wdate-time)")
            list(APPEND hardening_compile ${flag})
        elseif(flag MATCHES "^-Wl,-z,(relro|now)$")
            list(APPEND hardening_link ${flag})
        endif()
    endforeach()
endforeach()
if(NOT hardening_compile MATCHES "-fcf-protection")
    include(CheckCXXCompilerFlag)
    check_cxx_compiler_flag(-fcf-protection GEARMOD_HAS_CF_PROTECTION)
    if(GEARMOD_HAS_CF_PROTECTION)
        list(APPEND hardening_compile -fcf-protection)
    endif()
endif()
list(APPEND hardening_link -Wl,-z,now)
list(REMOVE_DUPLICATES hardening_compile)
list(REMOVE_DUPLICATES hardening_link)
message(STATUS "Hardening: ${hardening_compile} ${hardening_link}")
add_compile_options(${hardening_compile})
add_link_options(${hardening_link})
