# Graphics: picture drawing, window refresh, exclusive-or lines, PNG frames.
orbkit_bench(bench_graphics bench_graphics.cpp)
target_link_libraries(bench_graphics PRIVATE platform)
