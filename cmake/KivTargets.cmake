# Helpers shared by every layer's CMakeLists.

# kiv_layer_library(<name> <folder> [DEPS ...])
# One static library per layer, built from every .cpp below <folder>.
function(kiv_layer_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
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

# kiv_test_suite(<folder> [LIBS ...])
# Every .cpp below tests/<folder>/ forms the executable test_<folder>, except:
# tests/<folder>/support/ (helpers and fakes) forms the library
# test_support_<folder>, which suites of the layers above link as well;
# tests/<folder>/e2e/ forms test_<folder>_e2e, labelled e2e as well; a
# support/*_main.cpp is a helper program of its own. Every test case is
# registered with CTest under the folder's label: a unit program as one CTest
# test per GoogleTest suite, which runs the suite's cases in one process
# (kiv_add_suite_tests), since a process per case costs more than the cases
# themselves under the sanitizers; an e2e program case by case, one at a
# time, since each case drives its own display.
function(kiv_test_suite folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(unit "")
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
      list(APPEND unit ${f})
    endif()
  endforeach()
  string(REPLACE "/" "_" tname ${folder})
  # Every test program reads the project's font configuration.
  set(fonts ${CMAKE_SOURCE_DIR}/tests/support/TestFonts.cpp)
  set_source_files_properties(${fonts} PROPERTIES
    COMPILE_DEFINITIONS KIV_TEST_FONTS_CONF="${CMAKE_SOURCE_DIR}/tests/support/fonts.conf")
  set(libs ${ARG_LIBS})
  if(support)
    add_library(test_support_${tname} STATIC ${support})
    target_link_libraries(test_support_${tname} PUBLIC ${ARG_LIBS} GTest::gtest GTest::gmock Threads::Threads)
    target_include_directories(test_support_${tname} PUBLIC ${CMAKE_SOURCE_DIR})
    list(APPEND libs test_support_${tname})
  endif()
  if(unit)
    add_executable(test_${tname} ${unit} ${fonts})
    target_link_libraries(test_${tname} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(test_${tname} PRIVATE ${CMAKE_SOURCE_DIR})
    kiv_add_suite_tests(test_${tname} ${folder} "KIV_PLATFORM=headless")
  endif()
  if(e2e)
    add_executable(test_${tname}_e2e ${e2e} ${fonts})
    target_link_libraries(test_${tname}_e2e PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(test_${tname}_e2e PRIVATE ${CMAKE_SOURCE_DIR})
    if(TARGET kiv_e2e_support)
      target_link_libraries(test_${tname}_e2e PRIVATE kiv_e2e_support)
    endif()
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

# kiv_add_suite_tests(<target> <label> <environment>): after each build of the
# test program <target>, registers one CTest test "<Suite>.*" per GoogleTest
# suite in it (cmake/KivListSuites.cmake), labelled <label>. One case alone:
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
