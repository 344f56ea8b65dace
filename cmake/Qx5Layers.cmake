# Build rules shared by the layers, tests, benchmarks and fuzz targets. Sources are found by
# globbing, so adding a file needs no edit here.

find_package(PkgConfig REQUIRED)

# External libraries each layer needs beyond the layers below it.
function(qx5_layer_externals layer out)
  set(libs)
  if(layer STREQUAL "platform")
    pkg_check_modules(QX5_PLATFORM_DEPS REQUIRED IMPORTED_TARGET
                      x11 xext xrandr freetype2 fontconfig libpng zlib)
    set(libs PkgConfig::QX5_PLATFORM_DEPS)
  elseif(layer STREQUAL "theme")
    pkg_check_modules(QX5_ZLIB REQUIRED IMPORTED_TARGET zlib)
    set(libs PkgConfig::QX5_ZLIB)
  endif()
  set(${out} ${libs} PARENT_SCOPE)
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

# One static library per layer directory that has sources: qx5_<layer>. Each links the nearest
# lower layer, so a target that links a layer gets everything beneath it.
macro(qx5_add_layers)
  set(QX5_BUILT_LAYERS)
  set(previous "")
  foreach(layer ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(srcs)
      qx5_mark_isa_sources("${srcs}")
      add_library(qx5_${layer} STATIC ${srcs})
      target_include_directories(qx5_${layer} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
      if(previous)
        target_link_libraries(qx5_${layer} PUBLIC qx5_${previous})
      endif()
      qx5_layer_externals(${layer} externals)
      if(externals)
        target_link_libraries(qx5_${layer} PUBLIC ${externals})
      endif()
      set(previous ${layer})
      list(APPEND QX5_BUILT_LAYERS ${layer})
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

# A tool's library, known also by its directory, so that a test, benchmark or fuzz target that
# includes tools/<dir>/ (or resources/) links just that library (which brings the layers it
# needs itself).
function(qx5_register_tool_library lib)
  set_property(GLOBAL APPEND PROPERTY QX5_TOOL_LIBRARIES ${lib})
  get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set_property(GLOBAL PROPERTY QX5_TOOL_LIBRARY_${dir} ${lib})
endfunction()

function(qx5_link_named_tools target src)
  file(STRINGS ${src} includes REGEX "^#include \"(tools/[a-z_]+|resources)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"(tools/)?([a-z_]+)/.*" "\\2" dir "${line}")
    get_property(lib GLOBAL PROPERTY QX5_TOOL_LIBRARY_${dir})
    if(lib)
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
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
    add_executable(${target} ${srcs})
    list(FIND QX5_BUILT_LAYERS ${group_dir_${group}} level)
    if(level LESS 0 OR level EQUAL top)
      set(level ${count})
    endif()
    qx5_link_level(${target} ${level})
    foreach(src ${srcs})
      qx5_link_named_tools(${target} ${src})
      # QX5_BINARY_DIR: where pictures a test writes for people to look at go. Only the files
      # that name them get the paths, so that the others compile alike in every checkout and
      # share the compiler cache.
      file(STRINGS ${src} names_dirs REGEX "QX5_(SOURCE|BINARY)_DIR" LIMIT_COUNT 1)
      if(names_dirs)
        set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS
                     "QX5_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"" "QX5_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
      endif()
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
    # speed is not what the tests measure (the layers under test keep the build's optimisation).
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" OR CMAKE_BUILD_TYPE STREQUAL "Release")
      target_compile_options(${target} PRIVATE -Og)
    endif()
    if(group MATCHES "_x11$")
      find_program(XVFB_RUN xvfb-run REQUIRED)
      # -noreset: the server would reset whenever a test's last connection closes, refusing
      # the next test's connection meanwhile.
      add_test(NAME ${target} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${target}>)
      set_tests_properties(${target} PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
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
      add_executable(${target} ${src} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
      add_test(NAME ${target}_replay
               COMMAND ${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
      set_tests_properties(${target}_replay PROPERTIES TIMEOUT 300)
    endif()
    qx5_source_level(${src} level)
    qx5_link_level(${target} ${level})
    qx5_link_named_tools(${target} ${src})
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
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark)
    if(name MATCHES "pixman|bitmap|blend|effect|form_frame|skin_frame")
      pkg_check_modules(QX5_PIXMAN IMPORTED_TARGET pixman-1)
      if(QX5_PIXMAN_FOUND)
        target_link_libraries(bench_${name} PRIVATE PkgConfig::QX5_PIXMAN)
        target_compile_definitions(bench_${name} PRIVATE QX5_HAVE_PIXMAN=1)
      endif()
    endif()
  endforeach()
endfunction()
