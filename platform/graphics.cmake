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
