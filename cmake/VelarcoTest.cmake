# velarco_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, its cases registered in CTest.
function(velarco_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VELARCO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  velarco_precompila(${name} <gtest/gtest.h>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300)
endfunction()

# velarco_bench(NAME SOURCES ... LIBS ...): one Google Benchmark program.
function(velarco_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
