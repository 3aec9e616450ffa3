# Graphics backends of the platform layer (included by platform/CMakeLists.txt): the headless
# framebuffer with PNG frames (libpng) and the SDL2 window. graphics_factory.cpp is listed there.
find_package(SDL2 REQUIRED)
find_package(PNG REQUIRED)

target_sources(platform PRIVATE
  font8x8.cpp
  frame_recorder.cpp
  framebuffer.cpp
  png_writer.cpp
  sdl_window.cpp
)
target_link_libraries(platform PRIVATE SDL2::SDL2 PNG::PNG)

orbkit_test(NAME graphics_tests
  SOURCES tests/graphics_framebuffer_test.cpp tests/graphics_frames_test.cpp
  LIBS platform PNG::PNG)

# Opens real windows on a virtual X server; skipped where Xvfb is not installed. Each test process
# starts its own server: one at a time, so a server shutting down never meets the next starting.
orbkit_test(NAME graphics_sdl_tests
  SOURCES tests/graphics_sdl_test.cpp
  LIBS platform
  PROPERTIES RESOURCE_LOCK xvfb)

# The committed font table is what tools/font/make_font8x8.py makes from the console font.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME graphics_font_table_is_generated
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/font/make_font8x8.py --check
            --out ${CMAKE_CURRENT_SOURCE_DIR}/font8x8.cpp)
  set_tests_properties(graphics_font_table_is_generated PROPERTIES SKIP_RETURN_CODE 77)
endif()
