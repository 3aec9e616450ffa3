# The text-screen toolkit, the file picker, the title screen and path configuration, and the
# system clock reader: the shared parts that need the platform layer.
add_library(shared_screen
  ${CMAKE_CURRENT_SOURCE_DIR}/screen.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/multi_select.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_picker.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/title_config.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/read_clock.cpp
)
target_include_directories(shared_screen PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(shared_screen PUBLIC platform shared_core)

# A small tour of the toolkit: its screens on sample data (shared/demo/data).
add_executable(toolkit_demo ${CMAKE_CURRENT_SOURCE_DIR}/demo/toolkit_demo.cpp)
target_link_libraries(toolkit_demo PRIVATE shared_screen)
set_target_properties(toolkit_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

orbkit_test(NAME shared_screen_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/screen_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/menu_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/multi_select_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/file_picker_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/title_config_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/read_clock_test.cpp
  LIBS shared_screen)
