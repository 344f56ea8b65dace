# SPDX-License-Identifier: MIT
# The Debian packages (scripts/package builds them), split as Debian splits a library:
#   qx5-updater        the programs, the desktop entry, the icons, the manual pages, completion
#   libqx5-theme1      the shared theme library (its soname's number in the name)
#   libqx5-theme-dev   headers, qx5-theme.pc, the CMake package and the static archive
# Every package carries the machine-readable copyright file and the changelog. The library
# dependencies of the binaries are computed from them by dpkg-shlibdeps; what no binary shows
# (the fonts, the -dev packages the headers and the static archive need) is named here.
set(QX5_MAINTAINER "QX5 updater developers <qx5-updater@lists.example.org>")

# Packages are made from the normal build (scripts/package, and the test below); the sanitizer
# build, which only runs the tests, makes none.
if(QX5_SANITIZE)
  return()
endif()

# Manual pages, made from each program's --help at build time (scripts/make-manpage).
set(qx5_manual_pages
    "qx5-updater|update the firmware of a QX5 handset in a window"
    "qx5-flash|update QX5 handsets from a terminal, several at once"
    "qx5-sim|simulate a QX5 handset in boot-ROM mode on a pseudo-terminal"
    "qx5-theme|look at, draw, convert and try out themes"
    "qx5-make-image|write a test firmware image for the QX5 updater")
set(qx5_pages)
foreach(entry ${qx5_manual_pages})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 program)
  list(GET entry 1 summary)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-manpage $<TARGET_FILE:${program}> "${summary}" ${page}
                     DEPENDS ${program} ${CMAKE_SOURCE_DIR}/scripts/make-manpage
                     COMMENT "Writing the manual page of ${program}")
  list(APPEND qx5_pages ${page})
endforeach()
add_custom_target(qx5_manual_pages ALL DEPENDS ${qx5_pages})
install(FILES ${qx5_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bash-completion/qx5-flash ${CMAKE_SOURCE_DIR}/packaging/bash-completion/qx5-theme
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT programs)

# A stripping install (the packages) also drops the compiler's and linker's names (.comment)
# from the shared library and the programs, as Debian's own packaging does: a strip without
# options keeps them.
get_property(qx5_stripped_programs GLOBAL PROPERTY QX5_THEME_PROGRAMS)
list(TRANSFORM qx5_stripped_programs PREPEND ${CMAKE_INSTALL_BINDIR}/)
foreach(component programs library)
  if(component STREQUAL "library")
    set(files ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:qx5_theme_shared>)
  else()
    list(JOIN qx5_stripped_programs " " files)
  endif()
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(name ${files})
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${name}\")
    if(EXISTS \"\${file}\")
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment \"\${file}\")
    endif()
  endforeach()
endif()" COMPONENT ${component})
endforeach()

# The licence and the changelog, in each package's documentation folder.
set(qx5_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${qx5_changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${qx5_changelog}
                   DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(qx5_changelog ALL DEPENDS ${qx5_changelog})
foreach(entry "programs|qx5-updater" "library|libqx5-theme${QX5_LIBRARY_SOVERSION}" "development|libqx5-theme-dev")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 component)
  list(GET entry 1 package)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${qx5_changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The -dev packages behind the pkg-config modules the library's headers and archive need:
# whichever package owns each module's .pc file on this machine.
set(qx5_dev_depends)
find_program(QX5_DPKG dpkg)
if(QX5_DPKG)
  foreach(module ${qx5_library_modules})
    execute_process(COMMAND pkg-config --variable=pcfiledir ${module} OUTPUT_VARIABLE dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH ${dir}/${module}.pc pc)
    execute_process(COMMAND ${QX5_DPKG} -S ${pc} OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "[:,].*" "" owner "${owner}")
    if(owner)
      list(APPEND qx5_dev_depends ${owner})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES qx5_dev_depends)
endif()
list(JOIN qx5_dev_depends ", " qx5_dev_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx5-updater)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QX5_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the library the programs link where it was built, and the package that
# holds it in the shlibs file of a DEBIAN folder above it, as in a package's build tree: the
# same line as the library package's own shlibs file (below), so the programs' package depends
# on libqx5-theme1 by what its binaries need. (Without it, CPack drops the dependency unsaid.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/DEBIAN/shlibs
     CONTENT "libqx5-theme ${QX5_LIBRARY_SOVERSION} libqx5-theme${QX5_LIBRARY_SOVERSION} (>= ${PROJECT_VERSION})\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME qx5-updater)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
    "firmware updater for the QX5 handset
Updates the firmware of a QX5 handset over its USB serial cable, in a
window (qx5-updater) or from a terminal or a script, several handsets at
once (qx5-flash). A simulated handset in boot-ROM mode and a maker of test
images (qx5-sim, qx5-make-image) let it be tried without a handset, and
qx5-theme looks at the themes its window can wear.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libqx5-theme${QX5_LIBRARY_SOVERSION})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader's cache is refreshed by dpkg's ldconfig trigger. (CPack also writes maintainer
# scripts that call ldconfig, which Debian has replaced by the trigger: scripts/check-package
# takes them out.)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/library-control/triggers)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "skinnable theme library for C++ programs
Draws the frame and controls of a program's windows in a theme: skin files,
visual-style files and code-drawn looks, with themed forms, buttons, check
boxes, scroll bars, memos, edits, track and progress bars, and the stored
Aqua theme. It brings its own small window system over X11, with an
in-memory screen for machines without a display.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libqx5-theme-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libqx5-theme${QX5_LIBRARY_SOVERSION} (= ${PROJECT_VERSION}), pkg-config, ${qx5_dev_depends}")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "skinnable theme library for C++ programs - development files
The headers (C++20), the pkg-config file qx5-theme.pc, the CMake package
Qx5Theme (find_package(Qx5Theme), target Qx5::Theme) and the static
archive of the QX5 theme library.")

# Packaging installs what is built already; it must not start a build of the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

# The packages build and list their files.
find_program(QX5_DPKG_DEB dpkg-deb)
if(QX5_DPKG_DEB)
  add_test(NAME package_lists_its_files
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-package ${CMAKE_BINARY_DIR})
  set_tests_properties(package_lists_its_files PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
