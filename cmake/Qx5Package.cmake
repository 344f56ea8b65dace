# The Debian package of the programs (scripts/package builds it): what `cmake --install` puts
# under the prefix, with the runtime libraries and the CJK font declared by package name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx5-updater)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "QX5 updater developers <qx5-updater@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Firmware updater for the QX5 handset")
set(CPACK_PACKAGE_DESCRIPTION
    "Updates the firmware of a QX5 handset over its USB serial cable, in a window (qx5-updater) or from a terminal or a script, several handsets at once (qx5-flash), with a simulated handset in boot-ROM mode and a maker of test images for trying it out (qx5-sim, qx5-make-image).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libx11-6, libxext6, libxrandr2, libxfixes3, libfreetype6, libfontconfig1, libpng16-16, zlib1g, libsystemd0, fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
# Packaging installs what is built already; it must not start a build of the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

# The package builds and lists the programs, the desktop entry and the icons.
find_program(QX5_DPKG_DEB dpkg-deb)
if(QX5_DPKG_DEB)
  add_test(NAME package_lists_its_files
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-package ${CMAKE_BINARY_DIR})
  set_tests_properties(package_lists_its_files PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()

# The licence as Debian expects it of every package: its machine-readable copyright file.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qx5-updater)
