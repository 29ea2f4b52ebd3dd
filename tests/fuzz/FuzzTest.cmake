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

set(PROJECT1_FUZZ_SECONDS 45 CACHE STRING "How long the fuzz test runs")
set(PROJECT1_FUZZ_CORPUS ${CMAKE_BINARY_DIR}/fuzz-corpus)
file(MAKE_DIRECTORY ${PROJECT1_FUZZ_CORPUS})
add_test(NAME fuzz_reader
  COMMAND ${PROJECT1_FUZZ_BINARY_DIR}/IesReaderFuzz -max_total_time=${PROJECT1_FUZZ_SECONDS}
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ies.dict
    -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-finding-
    ${PROJECT1_FUZZ_CORPUS} ${CMAKE_CURRENT_SOURCE_DIR}/data)
set_tests_properties(fuzz_reader PROPERTIES TIMEOUT 300)

# The EULUMDAT reader's fuzzer, with a corpus of its own.
set(PROJECT1_FUZZ_EULUMDAT_SECONDS 20 CACHE STRING "How long the EULUMDAT fuzz test runs")
set(PROJECT1_FUZZ_EULUMDAT_CORPUS ${CMAKE_BINARY_DIR}/fuzz-corpus-eulumdat)
file(MAKE_DIRECTORY ${PROJECT1_FUZZ_EULUMDAT_CORPUS})
add_test(NAME fuzz_eulumdat_reader
  COMMAND ${PROJECT1_FUZZ_BINARY_DIR}/EulumdatReaderFuzz -max_total_time=${PROJECT1_FUZZ_EULUMDAT_SECONDS}
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ldt.dict
    -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-eulumdat-finding-
    ${PROJECT1_FUZZ_EULUMDAT_CORPUS} ${CMAKE_CURRENT_SOURCE_DIR}/data)
set_tests_properties(fuzz_eulumdat_reader PROPERTIES TIMEOUT 300)

# The table reader's fuzzer, with a corpus of its own.
set(PROJECT1_FUZZ_TABLE_SECONDS 20 CACHE STRING "How long the table fuzz test runs")
set(PROJECT1_FUZZ_TABLE_CORPUS ${CMAKE_BINARY_DIR}/fuzz-corpus-table)
file(MAKE_DIRECTORY ${PROJECT1_FUZZ_TABLE_CORPUS})
add_test(NAME fuzz_table_reader
  COMMAND ${PROJECT1_FUZZ_BINARY_DIR}/TableReaderFuzz -max_total_time=${PROJECT1_FUZZ_TABLE_SECONDS}
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-table-finding-
    ${PROJECT1_FUZZ_TABLE_CORPUS} ${CMAKE_CURRENT_SOURCE_DIR}/data)
set_tests_properties(fuzz_table_reader PROPERTIES TIMEOUT 300)

# The strict readers of the photometric data, briefly, each with a corpus
# of its own.
set(PROJECT1_FUZZ_PHOTOMETRIC_SECONDS 10 CACHE STRING "How long each photometric data fuzz test runs")
foreach(format lm63 eulumdat)
  if(format STREQUAL "lm63")
    set(target Lm63PhotometryFuzz)
    set(dict ies.dict)
  else()
    set(target EulumdatPhotometryFuzz)
    set(dict ldt.dict)
  endif()
  set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus-photometric-${format})
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME fuzz_photometric_${format}
    COMMAND ${PROJECT1_FUZZ_BINARY_DIR}/${target} -max_total_time=${PROJECT1_FUZZ_PHOTOMETRIC_SECONDS}
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
      -dict=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${dict}
      -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-photometric-${format}-finding-
      ${corpus} ${CMAKE_CURRENT_SOURCE_DIR}/data)
  set_tests_properties(fuzz_photometric_${format} PROPERTIES TIMEOUT 300)
endforeach()
