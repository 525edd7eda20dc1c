# Desktop integration and the Debian package.
#
# The desktop entry is named after the program (gearmod.desktop) because that is the name a
# desktop shell matches a running window against: the program sets no desktop file name, so its
# X11 window class is "gearmod" and Qt's Wayland app id falls back to the application name,
# "gearmod" too. The AppStream component carries the reverse-DNS id that software centres expect
# and points to the entry through its launchable.
set(GEARMOD_APP_ID cz.gearmod.GearModuleEstimator)

install(FILES ${CMAKE_SOURCE_DIR}/dist/gearmod.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${GEARMOD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/gearmod.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs made at build time (tools/pictures), the small ones drawn by hand for their size.
foreach(size IN LISTS GEARMOD_ICON_SIZES)
    install(FILES ${GEARMOD_ICON_PNG_DIR}/gearmod-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME gearmod.png)
endforeach()

# The package for users is built from the optimised build:
#   cmake --preset release && cmake --build --preset release --target package
# A package from any other build (debug, sanitizers) gets the build's name in its file name, so
# that it is never taken for the one to hand out.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gearmod)
set(CPACK_PACKAGE_VENDOR "Gear Module Estimator developers")
set(CPACK_PACKAGE_CONTACT "Gear Module Estimator developers <gearmod@localhost>")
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
# Qt libraries and also libqt6svg6, which holds the SVG icon engine and image plugin as well
# as the library the pictures are drawn with. The X11 platform plugin comes with libqt6gui6 on
# Debian 12. What shlibdeps cannot see are the fonts the windows ask fontconfig for: Liberation
# Sans, with DejaVu as the fallback fontconfig would take.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")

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
