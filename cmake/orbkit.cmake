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

# Where the kit installs (GNUInstallDirs): programs in bin/, their manual pages in
# share/man/man1/, docs in share/doc/orbkit/, the demo data in share/orbkit/demo/.
include(GNUInstallDirs)
set(ORBKIT_INSTALL_DEMODIR ${CMAKE_INSTALL_DATADIR}/orbkit/demo)
set(ORBKIT_INSTALL_FULL_DEMODIR ${CMAKE_INSTALL_FULL_DATADIR}/orbkit/demo)

# The manual pages are made from each program's --help and --version by help2man.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
  message(STATUS "help2man or gzip not found: no manual pages (scripts/install-deps installs them)")
endif()

# The manual page of installed program `name` (in bin/ once the targets `depends` are built),
# with `summary` as its one-line description (help2man's default when empty).
function(orbkit_manual_page name summary depends)
  if(NOT HELP2MAN OR NOT GZIP)
    return()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1.gz)
  set(name_option)
  if(summary)
    set(name_option --name=${summary})
  endif()
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --section=1 ${name_option}
            --output=${PROJECT_BINARY_DIR}/man/${name}.1 ${PROJECT_BINARY_DIR}/bin/${name}
    COMMAND ${GZIP} -9nf ${PROJECT_BINARY_DIR}/man/${name}.1
    DEPENDS ${depends}
    COMMENT "Manual page of ${name}"
    VERBATIM)
  add_custom_target(${name}_manual_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set_property(GLOBAL APPEND PROPERTY ORBKIT_INSTALLED_TARGETS ${name}_manual_page)
endfunction()

# orbkit_tool(NAME name SOURCES a.cpp ... [LIBS lib...] SUMMARY "one line"): an installed
# program: built into bin/ of the build tree, installed into bin/ of the prefix, with a manual
# page made from its --help (SUMMARY is the page's one-line description).
function(orbkit_tool)
  cmake_parse_arguments(P "" "NAME;SUMMARY" "SOURCES;LIBS" ${ARGN})
  add_executable(${P_NAME} ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
  set_target_properties(${P_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${P_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY ORBKIT_INSTALLED_PROGRAMS ${P_NAME})
  set_property(GLOBAL APPEND PROPERTY ORBKIT_INSTALLED_TARGETS ${P_NAME})
  orbkit_manual_page(${P_NAME} "${P_SUMMARY}" ${P_NAME})
endfunction()

# orbkit_script(NAME name SUMMARY "one line"): an installed shell script of the calling folder:
# copied into bin/ of the build tree (beside the programs it runs, as when installed) with its
# @VARIABLES@ filled in (@PROJECT_VERSION@, the install directories), installed into bin/ of the
# prefix, with a manual page.
function(orbkit_script)
  cmake_parse_arguments(P "" "NAME;SUMMARY" "" ${ARGN})
  set(copy ${PROJECT_BINARY_DIR}/bin/${P_NAME})
  configure_file(${P_NAME} ${copy} @ONLY)
  install(PROGRAMS ${copy} DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY ORBKIT_INSTALLED_PROGRAMS ${P_NAME})
  orbkit_manual_page(${P_NAME} "${P_SUMMARY}" ${copy})
endfunction()

# orbkit_program(NAME name LIB library SUMMARY "one line"): one of the kit's programs: the thin
# main.cpp and the --help text (help_text.cpp) of the calling folder, on the program's library;
# installed as orbkit_tool does.
function(orbkit_program)
  cmake_parse_arguments(P "" "NAME;LIB;SUMMARY" "" ${ARGN})
  orbkit_tool(NAME ${P_NAME} SOURCES main.cpp help_text.cpp LIBS ${P_LIB} SUMMARY "${P_SUMMARY}")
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
