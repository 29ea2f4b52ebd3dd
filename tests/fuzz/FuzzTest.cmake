# Builds the readers' fuzzers as a project of its own with clang, and runs
# each for a short, bounded time as a test, seeded with the tests' fixtures.
include(ExternalProject)
set(PROJECT1_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(Project1Fuzz
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
  BINARY_DIR ${PROJECT1_FUZZ_BINARY_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# The fuzz tests, one a row: test name, target, seconds (a cache entry of
# its own), dictionary (- for none). Each keeps a corpus of its own and is
# seeded with the tests' fixtures.
set(PROJECT1_FUZZ_SECONDS 45 CACHE STRING "How long the fuzz test runs")
set(PROJECT1_FUZZ_EULUMDAT_SECONDS 20 CACHE STRING "How long the EULUMDAT fuzz test runs")
set(PROJECT1_FUZZ_TABLE_SECONDS 20 CACHE STRING "How long the table fuzz test runs")
set(PROJECT1_FUZZ_PHOTOMETRIC_SECONDS 10 CACHE STRING "How long each photometric data fuzz test runs")
set(PROJECT1_FUZZ_TESTS
  "reader|IesReaderFuzz|${PROJECT1_FUZZ_SECONDS}|ies.dict"
  "eulumdat_reader|EulumdatReaderFuzz|${PROJECT1_FUZZ_EULUMDAT_SECONDS}|ldt.dict"
  "table_reader|TableReaderFuzz|${PROJECT1_FUZZ_TABLE_SECONDS}|-"
  "photometric_lm63|Lm63PhotometryFuzz|${PROJECT1_FUZZ_PHOTOMETRIC_SECONDS}|ies.dict"
  "photometric_eulumdat|EulumdatPhotometryFuzz|${PROJECT1_FUZZ_PHOTOMETRIC_SECONDS}|ldt.dict")
foreach(row ${PROJECT1_FUZZ_TESTS})
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 target)
  list(GET row 2 seconds)
  list(GET row 3 dict)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus-${name})
  file(MAKE_DIRECTORY ${corpus})
  set(dict_option "")
  if(NOT dict STREQUAL "-")
    set(dict_option -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${dict})
  endif()
  add_test(NAME fuzz_${name}
    COMMAND ${PROJECT1_FUZZ_BINARY_DIR}/${target} -max_total_time=${seconds}
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 ${dict_option}
      -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-${name}-finding-
      ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/data)
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300)
endforeach()
