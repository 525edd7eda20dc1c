# Read by CPack before it packs (CPACK_PROJECT_CONFIG_FILE, see Packaging.cmake): every file of
# the package and the archive itself carry the time in SOURCE_DATE_EPOCH, which CPack's Debian
# generator takes in place of the files' own times and the clock, so that the same tree gives
# the same package, byte for byte. Unless the caller sets it, the time is that of the last
# commit of the sources, or, outside a git checkout, noon of the release date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND git -C "${CPACK_GEARMOD_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch "${CPACK_GEARMOD_RELEASE_EPOCH}")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
