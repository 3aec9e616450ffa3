# The tracker's output loop (orbwatch/).
orbkit_bench(bench_orbwatch bench_orbwatch.cpp)
target_link_libraries(bench_orbwatch PRIVATE orbwatch_lib)
