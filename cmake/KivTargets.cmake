# Helpers shared by every layer's CMakeLists.

# Most of a source file's compile time goes to the headers it includes, so
# the sources of one folder are compiled together, the whole folder as one
# group: a file's unnamed namespace, using-directives and macros reach the
# rest of its folder whatever its place in it, so a name two files define
# for themselves fails the build on the day the second one is written. Such
# a helper is shared in the folder's header that holds its kind, or renamed
# where the two differ. KIV_UNITY_BATCH above 0 splits each folder into
# groups of at most that many sources instead; a plain build
# (KIV_UNITY_BUILD=OFF) compiles each file by itself. Only the sources named
# ALONE leave their group, the row kernels, which write the same names once
# per instruction set; and CMake compiles apart, whatever its group, a source
# given compile options of its own: platform/gdi/Blit.cpp, built at -O3.
option(KIV_UNITY_BUILD "Compile the sources of a folder together" ON)
set(KIV_UNITY_BATCH 0 CACHE STRING "At most this many sources in one unity group; 0: a whole folder")

# kiv_unity(<target> [ALONE <source>...]): groups <target>'s sources by
# folder; the sources named ALONE (relative to the top of the tree) compile
# by themselves.
function(kiv_unity target)
  if(NOT KIV_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    if(NOT path MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(relative IN_LIST ARG_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_filename_component(folder "${relative}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(group ${key})
    if(KIV_UNITY_BATCH GREATER 0)
      if(NOT DEFINED count_${key})
        set(count_${key} 0)
      endif()
      math(EXPR batch "${count_${key}} / ${KIV_UNITY_BATCH}")
      math(EXPR count_${key} "${count_${key}} + 1")
      set(group ${key}_${batch})
    endif()
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  # Every file names its own tag for its log-file declaration
  # (diagnostics/KivMethod.h).
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE GROUP
    UNITY_BUILD_UNIQUE_ID KIV_UNITY_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE "struct KIV_UNITY_ID;")
endfunction()

# kiv_layer_library(<name> <folder> [DEPS ...] [ALONE ...])
# One static library per layer, built from every .cpp below <folder>; the
# sources named ALONE are compiled each by itself (kiv_unity).
function(kiv_layer_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;ALONE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    kiv_unity(${name} ALONE ${ARG_ALONE})
    if(KIV_FUZZ)
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    # A layer whose code has not landed yet still takes part in the graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Pixel code is the hot path: compile it at -O3 whatever the build type.
function(kiv_optimize_pixels target)
  target_compile_options(${target} PRIVATE -O3)
endfunction()

# kiv_test_suite(<folder> [LIBS ...] [THREADED ...])
# Every .cpp below tests/<folder>/ forms the executable test_<folder>, except:
# tests/<folder>/support/ (helpers and fakes) forms the library
# test_support_<folder>, which suites of the layers above link as well;
# tests/<folder>/e2e/ forms test_<folder>_e2e, labelled e2e as well; the
# files named THREADED (relative to tests/<folder>/), whose suites run
# threads, form test_<folder>_threaded, labelled threaded as well, which the
# ThreadSanitizer tree builds alone; a support/*_main.cpp is a helper program
# of its own. Every test case is
# registered with CTest under the folder's label: a unit program as one CTest
# test per GoogleTest suite, which runs the suite's cases in one process
# (kiv_add_suite_tests), since a process per case costs more than the cases
# themselves under the sanitizers; an e2e program case by case, one at a
# time, since each case drives its own display.
function(kiv_test_suite folder)
  cmake_parse_arguments(ARG "" "" "LIBS;THREADED" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A renamed file must not leave the threaded tests quietly.
  foreach(f ${ARG_THREADED})
    if(NOT EXISTS ${dir}/${f})
      message(FATAL_ERROR "kiv_test_suite(${folder}): THREADED names ${f}, which does not exist")
    endif()
  endforeach()
  set(unit "")
  set(threaded "")
  set(support "")
  set(e2e "")
  foreach(f ${all})
    if(f MATCHES "/tests/${folder}/e2e/")
      list(APPEND e2e ${f})
    elseif(f MATCHES "/tests/${folder}/support/.*_main\\.cpp$")
      continue()
    elseif(f MATCHES "/tests/${folder}/support/")
      list(APPEND support ${f})
    else()
      file(RELATIVE_PATH relative ${dir} ${f})
      if(relative IN_LIST ARG_THREADED)
        list(APPEND threaded ${f})
      else()
        list(APPEND unit ${f})
      endif()
    endif()
  endforeach()
  string(REPLACE "/" "_" tname ${folder})
  # Every test program reads the project's font configuration.
  set(fonts ${CMAKE_SOURCE_DIR}/tests/support/TestFonts.cpp)
  set_source_files_properties(${fonts} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS KIV_TEST_FONTS_CONF="${CMAKE_SOURCE_DIR}/tests/support/fonts.conf")
  set(libs ${ARG_LIBS})
  if(support)
    add_library(test_support_${tname} STATIC ${support})
    target_link_libraries(test_support_${tname} PUBLIC ${ARG_LIBS} GTest::gtest GTest::gmock Threads::Threads)
    target_include_directories(test_support_${tname} PUBLIC ${CMAKE_SOURCE_DIR})
    kiv_unity(test_support_${tname})
    kiv_test_headers(test_support_${tname})
    list(APPEND libs test_support_${tname})
  endif()
  foreach(kind IN ITEMS unit threaded)
    if(NOT ${kind})
      continue()
    endif()
    set(target test_${tname})
    set(label ${folder})
    if(kind STREQUAL "threaded")
      set(target test_${tname}_threaded)
      set(label "${folder},threaded")
    endif()
    add_executable(${target} ${${kind}} ${fonts})
    target_link_libraries(${target} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    kiv_add_suite_tests(${target} ${label} "KIV_PLATFORM=headless")
    kiv_unity(${target})
    kiv_test_headers(${target})
  endforeach()
  if(e2e)
    add_executable(test_${tname}_e2e ${e2e} ${fonts})
    target_link_libraries(test_${tname}_e2e PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(test_${tname}_e2e PRIVATE ${CMAKE_SOURCE_DIR})
    if(TARGET kiv_e2e_support)
      target_link_libraries(test_${tname}_e2e PRIVATE kiv_e2e_support)
    endif()
    kiv_unity(test_${tname}_e2e)
    kiv_test_headers(test_${tname}_e2e)
    gtest_discover_tests(test_${tname}_e2e
      DISCOVERY_TIMEOUT 60
      TEST_LIST test_${tname}_e2e_TESTS
      PROPERTIES RUN_SERIAL TRUE)
    # gtest_discover_tests flattens list values, so the two labels are set
    # once CTest knows the discovered tests.
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/test_${tname}_e2e_labels.cmake)
    file(WRITE ${labels} "if(test_${tname}_e2e_TESTS)\n"
         "  set_tests_properties(\${test_${tname}_e2e_TESTS} PROPERTIES LABELS \"${folder};e2e\")\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  endif()
endfunction()

# GoogleTest's and GoogleMock's headers take a quarter of a test group's
# compile time in Debug: the test code of a tree takes them from one
# precompiled header, built once for the programs and once for the
# libraries (the two differ in -fPIE and -fPIC and in their -O level,
# which a precompiled header must match). It holds those two headers only.
# A test target given flags of its own that the header cannot be used with
# fails to build (-Winvalid-pch, an error here) rather than silently parsing
# them again.
# kiv_test_headers(<target>): <target> reuses that precompiled header.
function(kiv_test_headers target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(owner kiv_test_headers_program)
  else()
    set(owner kiv_test_headers_library)
  endif()
  if(NOT TARGET ${owner})
    set(source ${CMAKE_BINARY_DIR}/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    if(type STREQUAL "EXECUTABLE")
      add_executable(${owner} ${source})
    else()
      add_library(${owner} STATIC ${source})
    endif()
    # The test code's usage requirements, so that its flags match.
    target_link_libraries(${owner} PRIVATE kiv_platform GTest::gtest GTest::gmock Threads::Threads)
    target_precompile_headers(${owner} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# kiv_add_suite_tests(<target> <labels> <environment>): after each build of the
# test program <target>, registers one CTest test "<Suite>.*" per GoogleTest
# suite in it (cmake/KivListSuites.cmake), labelled <labels> (separated by
# commas). One case alone:
# the program itself with --gtest_filter=<Suite>.<Case>.
function(kiv_add_suite_tests target label environment)
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${listed} -D LABELS=${label}
            -D ENVIRONMENT=${environment} -P ${CMAKE_SOURCE_DIR}/cmake/KivListSuites.cmake
    BYPRODUCTS ${listed}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include} "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\n"
       "else()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# kiv_bench(<area> <sources...> LIBS ...): the benchmark program bench_<area>.
function(kiv_bench area)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(bench_${area} ${ARG_SOURCES})
  target_link_libraries(bench_${area} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(bench_${area} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
