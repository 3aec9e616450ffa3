# The tracker's run: observer geometry, sun and shadow, output records, time entry and the
# selection screens, on the orbit models; the program orbwatch and its tests.
add_library(orbwatch_lib
  ${CMAKE_CURRENT_SOURCE_DIR}/observer_geometry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/observer_site.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sun_and_shadow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/number_format.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/output_records.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/time_entry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/run_parameters.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/selection_steps.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/output_loop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tracker.cpp
)
target_include_directories(orbwatch_lib PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orbwatch_lib PUBLIC orbwatch_models shared_screen shared_core platform)

orbkit_program(NAME orbwatch LIB orbwatch_lib
  SUMMARY "satellite tracker: ephemeris, ground-track, look-angle and RA/Dec files")

orbkit_test(NAME orbwatch_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/observer_geometry_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/observer_site_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/sun_and_shadow_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/output_records_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/time_entry_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/run_parameters_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/tracker_scenario_test.cpp
  LIBS orbwatch_lib)
