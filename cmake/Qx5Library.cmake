# SPDX-License-Identifier: MIT
# The theme library for other programs: the layers up to controls/ and the stored Aqua theme as
# one shared library, libqx5-theme.so.1, and one static archive, libqx5-theme.a, installed with
# the public headers (include/qx5/), qx5-theme.pc and the CMake package Qx5Theme (Qx5::Theme,
# Qx5::ThemeStatic). The installed programs link the shared library too (qx5_link_theme_library);
# the tests keep linking the layers' own archives. Both libraries and the archives are made from
# the layers' objects, compiled once, position-independent.
#
# Public headers, by rule: every header of the library's layers, and resources/Stored_aqua.h,
# except those cmake/Qx5PrivateHeaders.txt names (a glob a line, from the checkout's root) and
# those that include an external library's own header (X11, FreeType, ...), which a program
# linking the library must not need. A header added to a layer is public unless one of the
# two says otherwise; scripts/check-examples fails when a public header includes a private one.

set(QX5_LIBRARY_LAYERS platform framework graphics theme skin builtin msstyles controls)
set(QX5_LIBRARY_VERSION 1.0.0)
set(QX5_LIBRARY_SOVERSION 1)

# The sanitizer build is for the tests: a library for other programs would carry the sanitizers'
# runtime into them, and its position-independent objects would only slow that build.
set(qx5_library_modules)
if(QX5_SANITIZE)
  return()
endif()

set(qx5_library_objects)
set(qx5_library_externals)
# Position-independent code, but without semantic interposition: the layers' calls to their own
# functions are inlined and bound as in the programs' position-independent executables, so the
# in-tree programs and benchmarks run as fast as before (nobody interposes the library's own
# symbols).
# The updater's own services in the platform layer (QX5_PROGRAM_ONLY_SOURCES, each compiled alone)
# are left out of both.
string(REPLACE "\\.cpp$" "\\.cpp\\.o$" qx5_program_only_objects "${QX5_PROGRAM_ONLY_SOURCES}")
foreach(layer ${QX5_LIBRARY_LAYERS})
  set_target_properties(qx5_${layer} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(qx5_${layer} PRIVATE -fno-semantic-interposition)
  list(APPEND qx5_library_objects $<FILTER:$<TARGET_OBJECTS:qx5_${layer}>,EXCLUDE,${qx5_program_only_objects}>)
  qx5_layer_externals(${layer} externals)
  list(APPEND qx5_library_externals ${externals})
endforeach()
set_target_properties(qx5_stored_aqua PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(qx5_stored_aqua PRIVATE -fno-semantic-interposition)
list(APPEND qx5_library_objects $<TARGET_OBJECTS:qx5_stored_aqua>)
list(REMOVE_DUPLICATES qx5_library_externals)

# The pkg-config modules behind the externals, for the .pc file and the CMake package.
set(qx5_library_modules)
set(qx5_library_lookups)
foreach(external ${qx5_library_externals})
  string(REGEX REPLACE "^PkgConfig::" "" name ${external})
  get_property(modules GLOBAL PROPERTY QX5_EXTERNAL_MODULES_${name})
  if(NOT modules)
    message(FATAL_ERROR "${external}: declare it with qx5_external() so that the installed library names it")
  endif()
  list(APPEND qx5_library_modules ${modules})
  list(JOIN modules " " modules)
  string(APPEND qx5_library_lookups "qx5_theme_find(${name} ${modules})\n")
endforeach()
list(JOIN qx5_library_modules " " QX5_LIBRARY_PC_REQUIRES)

add_library(qx5_theme_shared SHARED ${qx5_library_objects})
add_library(qx5_theme_static STATIC ${qx5_library_objects})
set_target_properties(qx5_theme_shared PROPERTIES OUTPUT_NAME qx5-theme EXPORT_NAME Theme
                      VERSION ${QX5_LIBRARY_VERSION} SOVERSION ${QX5_LIBRARY_SOVERSION})
set_target_properties(qx5_theme_static PROPERTIES OUTPUT_NAME qx5-theme EXPORT_NAME ThemeStatic)
target_link_libraries(qx5_theme_shared PRIVATE ${qx5_library_externals})
target_link_libraries(qx5_theme_static INTERFACE ${qx5_library_externals})
# Every symbol the objects call is resolved now, not in a program that loads the library.
target_link_options(qx5_theme_shared PRIVATE -Wl,--no-undefined)
# The library's calls to its own exported functions are bound when it is linked, as in a program
# that links the archives: no call through the procedure linkage table, and a third fewer
# symbols for the loader to look up at each start (qx5-theme --version: 9.3 million
# instructions, 6.3 million with it, 5.3 million linked statically).
target_link_options(qx5_theme_shared PRIVATE -Wl,-Bsymbolic-functions)
foreach(lib qx5_theme_shared qx5_theme_static)
  target_include_directories(${lib} INTERFACE $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qx5>)
  target_compile_features(${lib} INTERFACE cxx_std_20)
endforeach()
add_library(Qx5::Theme ALIAS qx5_theme_shared)
add_library(Qx5::ThemeStatic ALIAS qx5_theme_static)

# The installed programs link the shared library instead of the layers' archives, so that their
# package uses the library's package (dpkg-shlibdeps finds the dependency) instead of carrying a
# copy of it. What they need beside it, the serial ports and the sleep inhibitor, is no theme
# library: those objects go into a private archive linked into the programs only, so that the
# library's interface stays the themes' alone and no program depends on a symbol it may drop.
add_library(qx5_program_services STATIC $<FILTER:$<TARGET_OBJECTS:qx5_platform>,INCLUDE,${qx5_program_only_objects}>)
set_target_properties(qx5_program_services PROPERTIES LINKER_LANGUAGE CXX)
target_link_libraries(qx5_program_services PUBLIC qx5_theme_shared)
add_library(qx5_program_theme INTERFACE)
target_link_libraries(qx5_program_theme INTERFACE qx5_program_services qx5_theme_shared)

# A program's link is rewritten where it reaches the library: every static library on its way
# (the updater layer, the tools' libraries) names a library layer through a condition on the
# program that links it, so the tests, which link the same static libraries, still get the
# layers' archives while the programs get qx5_program_theme.
set(qx5_library_targets qx5_stored_aqua)
foreach(layer ${QX5_LIBRARY_LAYERS})
  list(APPEND qx5_library_targets qx5_${layer})
endforeach()
function(qx5_reroute_library_links target)
  get_property(seen TARGET ${target} PROPERTY QX5_LINKS_REROUTED SET)
  if(seen)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY QX5_LINKS_REROUTED ON)
  set(routed)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(NOT items)
      continue()
    endif()
    set(rewritten)
    foreach(item ${items})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" name "${item}")
      list(FIND qx5_library_targets "${name}" library)
      if(library GREATER_EQUAL 0)
        string(REPLACE "${name}" "$<IF:$<BOOL:$<TARGET_PROPERTY:QX5_LINKS_THEME_LIBRARY>>,qx5_program_theme,${name}>"
                       item "${item}")
      elseif(TARGET "${name}")
        list(APPEND routed ${name})
      endif()
      list(APPEND rewritten "${item}")
    endforeach()
    set_property(TARGET ${target} PROPERTY ${property} "${rewritten}")
  endforeach()
  foreach(next ${routed})
    get_target_property(imported ${next} IMPORTED)
    get_target_property(type ${next} TYPE)
    if(NOT imported AND type STREQUAL "STATIC_LIBRARY")
      qx5_reroute_library_links(${next})
    endif()
  endforeach()
endfunction()
get_property(qx5_theme_programs GLOBAL PROPERTY QX5_THEME_PROGRAMS)
foreach(program ${qx5_theme_programs})
  set_target_properties(${program} PROPERTIES QX5_LINKS_THEME_LIBRARY ON)
  qx5_reroute_library_links(${program})
  # Installed outside the loader's own folders, a program finds the library beside it.
  if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  endif()
endforeach()

# The public headers.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/Qx5PrivateHeaders.txt qx5_private_globs REGEX "^[^#]")
set(qx5_private_headers)
foreach(glob ${qx5_private_globs})
  file(GLOB matched RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${glob})
  list(APPEND qx5_private_headers ${matched})
endforeach()
set(qx5_candidates resources/Stored_aqua.h)
foreach(layer ${QX5_LIBRARY_LAYERS})
  file(GLOB_RECURSE headers RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.h)
  list(APPEND qx5_candidates ${headers})
endforeach()
set(QX5_PUBLIC_HEADERS)
foreach(header ${qx5_candidates})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} external_includes
       REGEX "^#include <(X11/|ft2build|freetype/|fontconfig/|png\\.h|zlib\\.h|systemd/|dbus/)" LIMIT_COUNT 1)
  list(FIND qx5_private_headers ${header} private)
  if(private LESS 0 AND NOT external_includes)
    list(APPEND QX5_PUBLIC_HEADERS ${header})
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qx5/${dir}
            COMPONENT development)
  endif()
endforeach()
# The library exports what the installed headers declare, and nothing else: the layers' objects
# are compiled with hidden visibility, and each installed header is reached through a small
# wrapper that marks its declarations default (a class's members, vtable and type information
# follow it). A wrapper, not an export macro on each declaration, so that the headers stay as
# they are and a new public header needs nothing; the compiler, not a list, decides. The
# version script then puts every exported symbol in the version node QX5_THEME_1.
# (GCC only: clang refuses a private class's hidden definition after the wrapper's default
# declaration. Clang makes only the fuzz build, which uses no library; with clang the library
# exports everything, and its check is not registered.)
set(qx5_export_wrappers ${CMAKE_BINARY_DIR}/exported-headers)
file(GLOB_RECURSE qx5_stale_wrappers RELATIVE ${qx5_export_wrappers} ${qx5_export_wrappers}/*.h)
if(qx5_stale_wrappers)
  list(REMOVE_ITEM qx5_stale_wrappers ${QX5_PUBLIC_HEADERS})
endif()
foreach(stale ${qx5_stale_wrappers})
  file(REMOVE ${qx5_export_wrappers}/${stale})
endforeach()
foreach(header ${QX5_PUBLIC_HEADERS})
  file(CONFIGURE OUTPUT ${qx5_export_wrappers}/${header} CONTENT
       "// Made by cmake/Qx5Library.cmake: the theme library exports what this installed header declares.
#pragma GCC visibility push(default)
#include_next \"${header}\"
#pragma GCC visibility pop
")
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(target ${qx5_library_targets})
    target_compile_options(${target} PRIVATE -fvisibility=hidden)
    target_include_directories(${target} BEFORE PRIVATE ${qx5_export_wrappers})
  endforeach()
  add_test(NAME library_exports_only_its_interface COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-exports ${CMAKE_BINARY_DIR})
endif()
set(qx5_version_script ${CMAKE_SOURCE_DIR}/packaging/qx5-theme.map)
target_link_options(qx5_theme_shared PRIVATE -Wl,--version-script=${qx5_version_script})
set_property(TARGET qx5_theme_shared APPEND PROPERTY LINK_DEPENDS ${qx5_version_script})

# The list, for scripts/docs (the reference covers exactly what is installed).
list(JOIN QX5_PUBLIC_HEADERS "\n" qx5_header_lines)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qx5-public-headers.txt CONTENT "${qx5_header_lines}\n" @ONLY)

install(TARGETS qx5_theme_shared EXPORT Qx5ThemeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(TARGETS qx5_theme_static EXPORT Qx5ThemeTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# An install that strips (cmake --install --strip, and the packages) strips the archive's debug
# information too, which was nine tenths of it, and the compilers' names (.comment), as Debian's
# own packaging does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_STRIP} --strip-debug --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:qx5_theme_static>\")
endif()" COMPONENT development)

# pkg-config: paths relative to the .pc file, so that any install prefix works.
file(RELATIVE_PATH QX5_PC_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" QX5_PC_PREFIX "${QX5_PC_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/qx5-theme.pc.in ${CMAKE_BINARY_DIR}/qx5-theme.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/qx5-theme.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# The CMake package.
include(CMakePackageConfigHelpers)
set(qx5_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Qx5Theme)
set(QX5_THEME_LOOKUPS "${qx5_library_lookups}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/Qx5ThemeConfig.cmake.in ${CMAKE_BINARY_DIR}/Qx5ThemeConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/Qx5ThemeConfigVersion.cmake VERSION ${QX5_LIBRARY_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(EXPORT Qx5ThemeTargets NAMESPACE Qx5:: DESTINATION ${qx5_cmake_dir} COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/Qx5ThemeConfig.cmake ${CMAKE_BINARY_DIR}/Qx5ThemeConfigVersion.cmake
        DESTINATION ${qx5_cmake_dir} COMPONENT development)

# The examples build out of the tree against this build installed into a scratch prefix.
add_test(NAME examples_against_installed_library COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-examples ${CMAKE_BINARY_DIR})
set_tests_properties(examples_against_installed_library PROPERTIES TIMEOUT 600)
