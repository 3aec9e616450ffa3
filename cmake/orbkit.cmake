# orbkit_test(NAME name SOURCES a.cpp b.cpp LIBS lib... [PROPERTIES prop value ...]): a GoogleTest
# program registered with CTest, each test case a CTest test of its own.
function(orbkit_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${T_NAME} PRIVATE ORBKIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               ORBKIT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_PROPERTIES)
    gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ${T_PROPERTIES})
  else()
    gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# orbkit_program(NAME name LIB library): the thin executable of a program (its main.cpp).
function(orbkit_program)
  cmake_parse_arguments(P "" "NAME;LIB" "" ${ARGN})
  add_executable(${P_NAME} main.cpp)
  target_link_libraries(${P_NAME} PRIVATE ${P_LIB})
  set_target_properties(${P_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# orbkit_fuzz_targets(): the folder's fuzz/ subdirectory when ORBKIT_FUZZ is on (libFuzzer: clang).
function(orbkit_fuzz_targets)
  if(NOT ORBKIT_FUZZ)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_subdirectory(fuzz)
  else()
    message(WARNING "ORBKIT_FUZZ needs clang (libFuzzer); ${CMAKE_CURRENT_SOURCE_DIR}/fuzz is skipped")
  endif()
endfunction()
