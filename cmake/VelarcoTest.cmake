# The test programs share their precompiled headers, made for a program of their own with only
# the options every test program has: a header made with a test's own definitions could not be
# used by the others. It has no test of its own and only GoogleTest's main.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/velarco_test_precompilati.cpp
     CONTENT "// Built for its precompiled headers alone.\n")
add_executable(velarco_test_precompilati ${PROJECT_BINARY_DIR}/velarco_test_precompilati.cpp)
target_link_libraries(velarco_test_precompilati PRIVATE nlohmann_json::nlohmann_json GTest::gmock
                                                        GTest::gtest_main)
target_compile_definitions(velarco_test_precompilati
  PRIVATE VELARCO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
velarco_precompila(velarco_test_precompilati <gtest/gtest.h>)

# velarco_test(NAME SOURCES ... LIBS ... [PRECOMPILA HEADER...]): one GoogleTest executable, its
# cases registered in CTest. PRECOMPILA adds headers to the precompiled ones; tests built with other
# options than the rest (Qt's, position-independent) need their own that way.
function(velarco_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRECOMPILA" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VELARCO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  velarco_precompila(${name} <gtest/gtest.h> ${ARG_PRECOMPILA})
  # The cases read the interface in Italian whatever the machine's locale: the automatic
  # language follows it, and a machine naming no language reads English.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300
                       ENVIRONMENT LANGUAGE=it)
endfunction()

# velarco_bench(NAME SOURCES ... LIBS ... [MAIN FILE]): one Google Benchmark program, with
# Google Benchmark's main unless MAIN gives the program's own.
function(velarco_bench name)
  cmake_parse_arguments(ARG "" "MAIN" "SOURCES;LIBS" ${ARGN})
  if(ARG_MAIN)
    add_executable(${name} ${ARG_SOURCES} ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
  endif()
endfunction()
