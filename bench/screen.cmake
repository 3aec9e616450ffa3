# Text-screen toolkit (shared/): the spinner.
orbkit_bench(bench_screen bench_screen.cpp)
target_link_libraries(bench_screen PRIVATE shared_screen)
