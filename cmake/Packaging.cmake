# Desktop integration and the Debian package.
#
# The desktop entry, the AppStream component and the icon all carry the program's reverse-DNS id
# (GEARMOD_APP_ID, GEARMOD_DESKTOP_ID), as the desktop's conventions ask: a software centre finds
# the entry by the component's launchable, a desktop shell matches a running window against the
# entry on Wayland by the app id, which the program sets to the entry's id, and on X11 by the
# window class, "gearmod" after the application's name (the entry's StartupWMClass).
install(FILES ${PROJECT_SOURCE_DIR}/dist/${GEARMOD_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${GEARMOD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/gearmod.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GEARMOD_APP_ID}.svg)
# The PNGs made at build time (tools/pictures), the small ones drawn by hand for their size.
foreach(size IN LISTS GEARMOD_ICON_SIZES)
    install(FILES ${GEARMOD_ICON_PNG_DIR}/gearmod-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${GEARMOD_APP_ID}.png)
endforeach()

# The licence: GPL-3.0-or-later (LICENSE). Qt is used under the LGPL, linked dynamically.
# The maintainer of the package, named in its control file, its copyright file and its
# changelog. The default follows Debian's DEBFULLNAME and DEBEMAIL where they are set.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    set(default_maintainer "Gear Module Estimator developers <developers@gearmod.cz>")
endif()
set(GEARMOD_MAINTAINER "${default_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
if(NOT GEARMOD_MAINTAINER MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
    message(FATAL_ERROR "GEARMOD_MAINTAINER must read \"Name <address>\": ${GEARMOD_MAINTAINER}")
endif()

# The machine-readable copyright file and the changelog that a Debian system keeps for every
# package under /usr/share/doc/<package>/. The changelog's date is the release date of the
# metainfo; gzip -n leaves no time stamp in it. (The files' times in the package are set when it
# is packed: cmake/PackageTime.cmake.)
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/${GEARMOD_APP_ID}.metainfo.xml release_line
     REGEX "<release version=\"${PROJECT_VERSION}\"" LIMIT_COUNT 1)
if(NOT release_line MATCHES "date=\"([0-9]+-[0-9]+-[0-9]+)\"")
    message(FATAL_ERROR "the metainfo has no release ${PROJECT_VERSION} with a date")
endif()
set(GEARMOD_RELEASE_DATE "${CMAKE_MATCH_1}")
string(SUBSTRING "${GEARMOD_RELEASE_DATE}" 0 4 GEARMOD_RELEASE_YEAR)
execute_process(COMMAND date -u -R -d "${GEARMOD_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE GEARMOD_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${GEARMOD_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE GEARMOD_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${doc_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -c ${doc_dir}/changelog
                OUTPUT_FILE ${doc_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gearmod)
# The manual page, compressed as Debian keeps them.
execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/dist/gearmod.1
                OUTPUT_FILE ${doc_dir}/gearmod.1.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/dist/gearmod.1
             ${PROJECT_SOURCE_DIR}/dist/${GEARMOD_APP_ID}.metainfo.xml)
install(FILES ${doc_dir}/gearmod.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package (CPack) belongs to the calculator when it is the project being built; inside
# another project the install rules above serve that project's package.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()

# The package for users is built from the optimised build:
#   cmake --preset release && cmake --build --preset release --target package
# A package from any other build (debug, sanitizers) gets the build's name in its file name, so
# that it is never taken for the one to hand out.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gearmod)
set(CPACK_PACKAGE_VENDOR "Gear Module Estimator developers")
set(CPACK_PACKAGE_CONTACT "${GEARMOD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GEARMOD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate the module of a gear pair")
# The control file keeps these lines as they are; Debian wants them below 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator for the preliminary sizing of a gear pair. From the teeth
numbers, the helix angle, the load, the facewidth ratio, the transmission
scheme, the load factors and the pinion material it estimates the normal module
that the pair needs against tooth-root bending and against flank contact, the
governing module, the face width and the reference diameter of the pinion, for
cylindrical gears, straight bevel gears and a pinion with a rack, after the
Czech standards ČSN 01 4686 and ČSN 01 4608.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps turns the libraries the program links into dependencies; that covers the
# Qt libraries. The program draws no SVG at run time: its pictures are paths and its icon
# pixels made when it is built. The X11 platform plugin comes with libqt6gui6 on Debian 12. What shlibdeps cannot see are the fonts the windows ask fontconfig for: Liberation
# Sans, with DejaVu as the fallback fontconfig would take.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is opened when the report is printed, so the linker does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core, libcups2")
# On a Wayland desktop the program runs natively with Qt's Wayland plugin; without it Qt takes
# X11 through Xwayland. Under a Czech desktop Qt's own dialogs and buttons speak Czech with
# Qt's translations; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

# The same tree gives the same package: every time in it is SOURCE_DATE_EPOCH, by default the
# last commit's (cmake/PackageTime.cmake, read by CPack when it packs).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageTime.cmake)
set(CPACK_GEARMOD_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_GEARMOD_RELEASE_EPOCH ${GEARMOD_RELEASE_EPOCH})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR GEARMOD_SANITIZE)
    set(build_kind "${CMAKE_BUILD_TYPE}")
    if(build_kind STREQUAL "")
        set(build_kind "plain")
    endif()
    if(GEARMOD_SANITIZE)
        string(APPEND build_kind "-sanitize")
    endif()
    string(TOLOWER "${build_kind}" build_kind)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(CPACK_DEBIAN_FILE_NAME "gearmod_${PROJECT_VERSION}_${deb_arch}-${build_kind}.deb")
endif()

include(CPack)
