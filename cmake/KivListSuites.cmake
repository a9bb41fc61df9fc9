# cmake -D EXE=<test program> -D OUT=<file> -D LABELS=<label,...> -D ENVIRONMENT=<var=value>
#       -P KivListSuites.cmake
# Run after each build of a test program: asks it for its tests and writes
# into <file> one CTest test per GoogleTest suite, "<Suite>.*", which runs
# that suite's cases in one process (--gtest_filter=<Suite>.*). A failing case
# still shows by name in the test's output.
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE "," ";" LABELS "${LABELS}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column: "<Suite>." with an optional
  # "  # TypeParam = ..." comment; its cases follow indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "^DISABLED_|/DISABLED_")
      continue()
    endif()
    set(name "${suite}.*")
    string(APPEND script
           "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${name}]==] --gtest_brief=1)\n"
           "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABELS}]==]"
           " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
