# SPDX-License-Identifier: MIT
# Build rules shared by the layers, tests, benchmarks and fuzz targets. Sources are found by
# globbing, so adding a file needs no edit here.

find_package(PkgConfig REQUIRED)

# External libraries, one imported target each, so that every target names just what it calls.
# The pkg-config modules of each are kept (QX5_EXTERNAL_MODULES_<name>), so that the installed
# library's pkg-config file and CMake package name the same ones.
macro(qx5_external name)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QX5_EXTERNALS ${name})
  set_property(GLOBAL PROPERTY QX5_EXTERNAL_MODULES_${name} ${ARGN})
endmacro()
qx5_external(QX5_X11 x11 xext xrandr xfixes)
qx5_external(QX5_FONTS freetype2 fontconfig)
qx5_external(QX5_PNG libpng)
qx5_external(QX5_ZLIB zlib)
qx5_external(QX5_SYSTEMD libsystemd)

# External libraries each layer's sources call. No layer's public header includes one (the X11
# declarations stay in platform/x11_impl.h), so a layer links them privately.
function(qx5_layer_externals layer out)
  set(libs)
  if(layer STREQUAL "platform")
    set(libs PkgConfig::QX5_X11 PkgConfig::QX5_FONTS PkgConfig::QX5_PNG PkgConfig::QX5_SYSTEMD)
  elseif(layer MATCHES "^(theme|skin|msstyles|updater)$")
    set(libs PkgConfig::QX5_ZLIB)
  endif()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# A test, benchmark or fuzz source that calls an external library itself (an X11 test reading
# the window manager's properties, a zlib peer) links it itself, rather than through a layer.
function(qx5_link_named_externals target src)
  set(files ${src})
  file(STRINGS ${src} local_includes REGEX "^#include \"(bench|fuzz|tests)/[^\"]+\"")
  foreach(line ${local_includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(EXISTS ${CMAKE_SOURCE_DIR}/${header})
      list(APPEND files ${CMAKE_SOURCE_DIR}/${header})
    endif()
  endforeach()
  foreach(file ${files})
    file(STRINGS ${file} system_includes REGEX "^#include <(X11/|zlib\\.h|png\\.h|systemd/)")
    foreach(line ${system_includes})
      if(line MATCHES "<X11/")
        target_link_libraries(${target} PRIVATE PkgConfig::QX5_X11)
      elseif(line MATCHES "<zlib")
        target_link_libraries(${target} PRIVATE PkgConfig::QX5_ZLIB)
      elseif(line MATCHES "<png")
        target_link_libraries(${target} PRIVATE PkgConfig::QX5_PNG)
      elseif(line MATCHES "<systemd/")
        target_link_libraries(${target} PRIVATE PkgConfig::QX5_SYSTEMD)
      endif()
    endforeach()
  endforeach()
endfunction()

# Files named *_avx2.cpp hold code for that instruction set only; the program calls into them
# after checking the processor at run time.
function(qx5_mark_isa_sources srcs)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    foreach(src ${srcs})
      if(src MATCHES "_avx2\\.cpp$")
        set_source_files_properties(${src} DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS "-mavx2")
      endif()
    endforeach()
  endif()
endfunction()

# Sources of the library's layers that are the updater's own services, not theme library: the
# serial ports and the sleep inhibitor. The programs link them from a private archive.
set(QX5_PROGRAM_ONLY_SOURCES "/platform/(serial_port[a-z_]*|sleep_inhibitor)\\.cpp$")

# A program that links the theme library's shared object (cmake/Qx5Library.cmake) rather than
# the layers' archives: every installed one, so that its package carries no second copy of the
# library. Tests keep the archives.
function(qx5_link_theme_library target)
  set_property(GLOBAL APPEND PROPERTY QX5_THEME_PROGRAMS ${target})
endfunction()

function(qx5_install_program target)
  qx5_link_theme_library(${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# One static library per layer directory that has sources: qx5_<layer>. Each links the nearest
# lower layer, so a target that links a layer gets everything beneath it: publicly when the
# layer's headers include a layer below (those who include them need what they name), else
# privately. scripts/check-layers checks that no target links a layer above its own.
macro(qx5_add_layers)
  set(QX5_BUILT_LAYERS)
  set(previous "")
  foreach(layer ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(srcs)
      qx5_mark_isa_sources("${srcs}")
      qx5_unity_sources(qx5_${layer} "${srcs}" unity_srcs)
      add_library(qx5_${layer} STATIC ${unity_srcs})
      qx5_allow_included_sources(qx5_${layer})
      target_include_directories(qx5_${layer} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
      if(previous)
        file(GLOB_RECURSE headers ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h)
        set(scope PRIVATE)
        foreach(header ${headers})
          file(STRINGS ${header} below REGEX "^#include \"(${QX5_BUILT_LAYERS_REGEX})/")
          if(below)
            set(scope PUBLIC)
            break()
          endif()
        endforeach()
        target_link_libraries(qx5_${layer} ${scope} qx5_${previous})
      endif()
      qx5_layer_externals(${layer} externals)
      if(externals)
        target_link_libraries(qx5_${layer} PRIVATE ${externals})
      endif()
      set(previous ${layer})
      list(APPEND QX5_BUILT_LAYERS ${layer})
      list(JOIN QX5_BUILT_LAYERS "|" QX5_BUILT_LAYERS_REGEX)
    endif()
  endforeach()
  set(QX5_TOP_LAYER ${previous})
endmacro()

# What a test, benchmark or fuzz target may link is given by a level: the index of a layer in
# QX5_BUILT_LAYERS (that layer and those below it), or the number of layers for "everything,
# tools included". A target links only its level, so a lower-layer test that reaches upwards
# fails to link instead of passing unnoticed.
function(qx5_link_level target level)
  list(LENGTH QX5_BUILT_LAYERS count)
  if(level GREATER_EQUAL count)
    qx5_link_all(${target})
  elseif(level GREATER_EQUAL 0)
    list(GET QX5_BUILT_LAYERS ${level} layer)
    target_link_libraries(${target} PRIVATE qx5_${layer})
  endif()
endfunction()

# The level a source needs: the highest layer its includes name (with those of its own header
# beside it); -1 when it names none. Tools it includes are linked by qx5_link_named_tools.
function(qx5_source_level src out)
  set(files ${src})
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(base ${src} NAME_WE)
  if(EXISTS ${dir}/${base}.h)
    list(APPEND files ${dir}/${base}.h)
  endif()
  list(LENGTH QX5_BUILT_LAYERS count)
  set(level -1)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" top "${line}")
      list(FIND QX5_BUILT_LAYERS ${top} i)
      if(i GREATER level)
        set(level ${i})
      endif()
    endforeach()
  endforeach()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# Everything: the highest layer (and with it all below) plus the tool libraries registered with
# qx5_register_tool_library.
function(qx5_link_all target)
  if(QX5_TOP_LAYER)
    target_link_libraries(${target} PRIVATE qx5_${QX5_TOP_LAYER})
  endif()
  get_property(tool_libs GLOBAL PROPERTY QX5_TOOL_LIBRARIES)
  if(tool_libs)
    target_link_libraries(${target} PRIVATE ${tool_libs})
  endif()
endfunction()

# A tool's library, known by the headers of its sources and by its directory, so that a test,
# benchmark or fuzz target that includes tools/<dir>/<name>.h (or resources/) links the library
# that implements that header, else the directory's library (each brings the layers it needs
# itself). A directory may hold several libraries, each needing fewer layers than the whole.
function(qx5_register_tool_library lib)
  set_property(GLOBAL APPEND PROPERTY QX5_TOOL_LIBRARIES ${lib})
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(known GLOBAL PROPERTY QX5_TOOL_LIBRARY_${dir} SET)
  if(NOT known)
    set_property(GLOBAL PROPERTY QX5_TOOL_LIBRARY_${dir} ${lib})
  endif()
  # A batched library compiles its batches; its headers are still named by the files batched.
  get_target_property(srcs ${lib} QX5_BATCHED_SOURCES)
  if(NOT srcs)
    get_target_property(srcs ${lib} SOURCES)
  endif()
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set_property(GLOBAL PROPERTY QX5_TOOL_HEADER_${dir}/${name}.h ${lib})
  endforeach()
endfunction()

# A tool's static library, its sources batched like a layer's (tools were a third of a cold
# build, compiled a file at a time); qx5_register_tool_library still maps each source's header.
function(qx5_add_tool_library lib)
  set(srcs)
  foreach(src ${ARGN})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND srcs ${src})
  endforeach()
  qx5_unity_sources(${lib} "${srcs}" batched)
  add_library(${lib} STATIC ${batched})
  qx5_allow_included_sources(${lib})
  target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
  set_property(TARGET ${lib} PROPERTY QX5_BATCHED_SOURCES "${srcs}")
endfunction()

function(qx5_link_named_tools target src)
  # A benchmark's own support headers count as its file: what they include is linked too.
  set(files ${src})
  file(STRINGS ${src} helpers REGEX "^#include \"bench/[a-z_]+\\.h\"")
  foreach(line ${helpers})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND files ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
  set(includes)
  foreach(file ${files})
    file(STRINGS ${file} named REGEX "^#include \"(tools/[a-z_]+|resources)/")
    list(APPEND includes ${named})
  endforeach()
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"((tools/)?[a-z_]+)/([^\"]+)\".*" "\\1;\\3" parts "${line}")
    list(GET parts 0 dir)
    list(GET parts 1 header)
    get_property(lib GLOBAL PROPERTY QX5_TOOL_HEADER_${dir}/${header})
    if(NOT lib)
      get_property(lib GLOBAL PROPERTY QX5_TOOL_LIBRARY_${dir})
    endif()
    if(lib)
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# QX5_BINARY_DIR: where pictures a test writes for people to look at go. Only the files that
# name them (or a batch that includes one) get the paths, so that the others compile alike in
# every checkout and share the compiler cache.
function(qx5_mark_names_dirs src)
  file(STRINGS ${src} names_dirs REGEX "QX5_(SOURCE|BINARY)_DIR" LIMIT_COUNT 1)
  if(names_dirs)
    qx5_give_dirs(${src})
  endif()
endfunction()

function(qx5_give_dirs src)
  set_property(SOURCE ${src} DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY COMPILE_DEFINITIONS
               "QX5_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"" "QX5_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
endfunction()

# A target's sources compiled a few to a translation unit: the headers (the standard library's,
# the layers', the test framework's) are parsed once per batch instead of once per file, which
# was a third of compiling a layer and more of compiling a test. A batch includes its files by
# their path in the checkout (not an absolute one), so every checkout's batches read alike and
# share the compiler cache; the files that name the checkout's folders are batched apart from
# the others for the same reason. Files compiled for another instruction set, and those that
# include the X11 headers (whose macros would leak into the files after them), stay alone.
# QX5_UNITY_BATCH=1 compiles every file on its own.
# The sources of the library's layers that only the programs use (QX5_PROGRAM_ONLY_SOURCES) stay
# alone too, so that the theme library can leave their objects out (cmake/Qx5Library.cmake).
set(QX5_UNITY_BATCH 8 CACHE STRING "Source files compiled per translation unit (1: each on its own)")
function(qx5_unity_sources target srcs out)
  if(QX5_UNITY_BATCH LESS_EQUAL 1)
    set(${out} ${srcs} PARENT_SCOPE)
    return()
  endif()
  set(alone)
  set(plain)
  set(naming)
  foreach(src ${srcs})
    file(STRINGS ${src} names_dirs REGEX "QX5_(SOURCE|BINARY)_DIR" LIMIT_COUNT 1)
    file(STRINGS ${src} names_x11 REGEX "^#include [<\"](X11/|platform/x11_impl\\.h)" LIMIT_COUNT 1)
    if(src MATCHES "_avx2\\.cpp$" OR names_x11 OR src MATCHES "${QX5_PROGRAM_ONLY_SOURCES}")
      list(APPEND alone ${src})
    elseif(names_dirs)
      list(APPEND naming ${src})
    else()
      list(APPEND plain ${src})
    endif()
  endforeach()
  set(result ${alone})
  set(index 0)
  foreach(kind plain naming)
    set(batch)
    set(content)
    list(LENGTH ${kind} left)
    foreach(src ${${kind}})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
      string(APPEND content "#include \"${rel}\"\n")
      list(APPEND batch ${src})
      math(EXPR left "${left} - 1")
      list(LENGTH batch size)
      if(size EQUAL QX5_UNITY_BATCH OR left EQUAL 0)
        set(unity ${CMAKE_BINARY_DIR}/unity/${target}_${index}.cpp)
        file(CONFIGURE OUTPUT ${unity} CONTENT "${content}" @ONLY)
        if(kind STREQUAL "naming")
          qx5_give_dirs(${unity})
        endif()
        list(APPEND result ${unity})
        math(EXPR index "${index} + 1")
        set(batch)
        set(content)
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A class that uses a type of its source file's anonymous namespace (a test's fixture, a cache's
# entries) is fine when the file is included into a batch; this warning is meant for headers.
function(qx5_allow_included_sources target)
  if(QX5_UNITY_BATCH GREATER 1 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tests/<dir>/*_test.cpp -> test_<dir>; every TEST becomes its own ctest case so that ctest -j
# spreads them over the cores. Files ending in _x11_test.cpp run under Xvfb, one program each.
# tests/<layer> links that layer; the top layer's tests and tests/tools link everything (they
# drive the programs' libraries). tests/support is split by the level each file needs, and a
# test links the support of its level and below.
function(qx5_add_tests)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(LENGTH QX5_BUILT_LAYERS count)
  set(support_levels)
  foreach(src ${support})
    qx5_source_level(${src} level)
    if(level LESS 0)
      set(level 0)
    endif()
    list(APPEND support_of_${level} ${src})
    list(APPEND support_levels ${level})
  endforeach()
  if(support_levels)
    list(REMOVE_DUPLICATES support_levels)
    list(SORT support_levels COMPARE NATURAL)
  endif()
  set(previous "")
  foreach(level ${support_levels})
    add_library(qx5_test_support_${level} STATIC ${support_of_${level}})
    target_include_directories(qx5_test_support_${level} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(qx5_test_support_${level} PUBLIC GTest::gtest)
    if(previous)
      target_link_libraries(qx5_test_support_${level} PUBLIC ${previous})
    endif()
    qx5_link_level(qx5_test_support_${level} ${level})
    foreach(src ${support_of_${level}})
      qx5_link_named_externals(qx5_test_support_${level} ${src})
    endforeach()
    set(previous qx5_test_support_${level})
  endforeach()
  math(EXPR top "${count} - 1")
  # The tests of one directory make one program (test_<dir>), so that a build links a dozen test
  # programs rather than one per file; tests that need an X server stay one program per file
  # (test_<dir>_<name>_x11), each run whole under its own Xvfb.
  set(groups)
  foreach(src ${tests})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${src})
    get_filename_component(dir ${rel} DIRECTORY)
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    string(REPLACE "/" "_" dir "${dir}")
    if(name MATCHES "_x11$")
      set(group ${dir}_${name})
    else()
      set(group ${dir})
    endif()
    list(APPEND group_sources_${group} ${src})
    set(group_dir_${group} ${dir})
    list(APPEND groups ${group})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group ${groups})
    set(target test_${group})
    set(srcs ${group_sources_${group}})
    if(group MATCHES "_x11$")
      add_executable(${target} ${srcs})
    else()
      qx5_unity_sources(${target} "${srcs}" unity_srcs)
      add_executable(${target} ${unity_srcs})
      qx5_allow_included_sources(${target})
    endif()
    list(FIND QX5_BUILT_LAYERS ${group_dir_${group}} level)
    if(level LESS 0 OR level EQUAL top)
      set(level ${count})
    endif()
    qx5_link_level(${target} ${level})
    foreach(src ${srcs})
      qx5_link_named_tools(${target} ${src})
      qx5_link_named_externals(${target} ${src})
      qx5_mark_names_dirs(${src})
    endforeach()
    foreach(s ${support_levels})
      if(NOT s GREATER level)
        set(support_lib qx5_test_support_${s})
      endif()
    endforeach()
    if(support_lib)
      target_link_libraries(${target} PRIVATE ${support_lib})
    endif()
    unset(support_lib)
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
    # The test code itself is compiled lightly: it is most of what a build compiles, and its
    # speed is not what the tests measure (the layers under test keep the build's optimisation,
    # debug information and sanitizers).
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" OR CMAKE_BUILD_TYPE STREQUAL "Release")
      target_compile_options(${target} PRIVATE -Og)
    endif()
    if(QX5_LIGHT_TESTS)
      # Line tables give every failure and sanitizer report its file and line; the variables
      # of test code were a fifth of its compile time.
      if(CMAKE_BUILD_TYPE MATCHES "Debug|RelWithDebInfo")
        target_compile_options(${target} PRIVATE -g1)
      endif()
      # The address checks stay in test code; the undefined-behaviour checks, which nearly
      # doubled its compile time, stay in the layers, where the behaviour under test is.
      if(QX5_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
      endif()
    endif()
    if(group MATCHES "_x11$")
      find_program(XVFB_RUN xvfb-run REQUIRED)
      # -noreset: the server would reset whenever a test's last connection closes, refusing
      # the next test's connection meanwhile.
      add_test(NAME ${target} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${target}>)
      # One X test at a time (xvfb-run -a could hand two the same display), beside the others.
      set_tests_properties(${target} PROPERTIES TIMEOUT 300 RESOURCE_LOCK qx5_x_server)
    else()
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                           PROPERTIES TIMEOUT 300
                           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  endforeach()
endfunction()

# fuzz/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput. With QX5_FUZZ it becomes a libFuzzer
# target; otherwise it is linked with a replay driver and run over fuzz/corpus/<name>/ as a
# test, so every build keeps the targets compiling and their seeds passing.
function(qx5_add_fuzzers)
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
  foreach(src ${fuzzers})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" name ${name})
    set(target fuzz_${name})
    if(QX5_FUZZ)
      add_executable(${target} ${src})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      if(NOT TARGET qx5_fuzz_replay)
        # One replay driver for every target, compiled once.
        add_library(qx5_fuzz_replay OBJECT ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
      endif()
      add_executable(${target} ${src})
      target_link_libraries(${target} PRIVATE qx5_fuzz_replay)
      add_test(NAME ${target}_replay
               COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
      set_tests_properties(${target}_replay PROPERTIES TIMEOUT 300)
    endif()
    qx5_source_level(${src} level)
    qx5_link_level(${target} ${level})
    qx5_link_named_tools(${target} ${src})
    qx5_link_named_externals(${target} ${src})
  endforeach()
endfunction()

# bench/<name>_bench.cpp -> bench_<name> (Google Benchmark).
function(qx5_add_benchmarks)
  find_package(benchmark REQUIRED)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(src ${benches})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_bench$" "" name ${name})
    add_executable(bench_${name} ${src})
    qx5_source_level(${src} level)
    qx5_link_level(bench_${name} ${level})
    qx5_link_named_tools(bench_${name} ${src})
    qx5_link_named_externals(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
    if(QX5_LIGHT_TESTS AND CMAKE_BUILD_TYPE MATCHES "Debug|RelWithDebInfo")
      # A profile annotates a benchmark by its line tables; its variables only slowed the build.
      target_compile_options(bench_${name} PRIVATE -g1)
    endif()
    if(name MATCHES "pixman|bitmap|blend|effect|form_frame|skin_frame")
      pkg_check_modules(QX5_PIXMAN IMPORTED_TARGET pixman-1)
      if(QX5_PIXMAN_FOUND)
        target_link_libraries(bench_${name} PRIVATE PkgConfig::QX5_PIXMAN)
        target_compile_definitions(bench_${name} PRIVATE QX5_HAVE_PIXMAN=1)
      endif()
    endif()
  endforeach()
endfunction()
