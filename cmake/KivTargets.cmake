# Helpers shared by every layer's CMakeLists.

# kiv_layer_library(<name> <folder> [DEPS ...])
# One static library per layer, built from every .cpp below <folder>.
function(kiv_layer_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Pixel code is the hot path: compile it at -O3 whatever the build type.
function(kiv_optimize_pixels target)
  target_compile_options(${target} PRIVATE -O3)
endfunction()

# kiv_test_suite(<folder> [LIBS ...])
# Every .cpp directly below tests/<folder>/ (and its subfolders, except e2e/)
# forms the executable test_<folder>; tests/<folder>/e2e/ forms test_<folder>_e2e,
# labelled e2e as well. Every test case is registered with CTest under the
# folder's label.
function(kiv_test_suite folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(unit "")
  set(e2e "")
  foreach(f ${all})
    if(f MATCHES "/tests/${folder}/e2e/")
      list(APPEND e2e ${f})
    elseif(NOT f MATCHES "/tests/${folder}/(helpers|fixtures)/.*_main\\.cpp$")
      list(APPEND unit ${f})
    endif()
  endforeach()
  string(REPLACE "/" "_" tname ${folder})
  if(unit)
    add_executable(test_${tname} ${unit})
    target_link_libraries(test_${tname} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(test_${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    gtest_discover_tests(test_${tname}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${folder} ENVIRONMENT "KIV_PLATFORM=headless")
  endif()
  if(e2e)
    add_executable(test_${tname}_e2e ${e2e})
    target_link_libraries(test_${tname}_e2e PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(test_${tname}_e2e PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    gtest_discover_tests(test_${tname}_e2e
      DISCOVERY_TIMEOUT 60
      TEST_LIST test_${tname}_e2e_TESTS
      PROPERTIES RUN_SERIAL TRUE
                 ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
    # gtest_discover_tests flattens list values, so the two labels are set
    # once CTest knows the discovered tests.
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/test_${tname}_e2e_labels.cmake)
    file(WRITE ${labels} "if(test_${tname}_e2e_TESTS)\n"
         "  set_tests_properties(\${test_${tname}_e2e_TESTS} PROPERTIES LABELS \"${folder};e2e\")\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  endif()
endfunction()

# kiv_bench(<area> <sources...> LIBS ...): the benchmark program bench_<area>.
function(kiv_bench area)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(bench_${area} ${ARG_SOURCES})
  target_link_libraries(bench_${area} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(bench_${area} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
