# The tracker's whole output stage on the standard workload, every output type, and its pass
# summary (orbwatch/).
orbkit_bench(bench_orbwatch bench_orbwatch.cpp)
target_link_libraries(bench_orbwatch PRIVATE orbwatch_lib)
orbkit_bench(bench_passes bench_passes.cpp)
target_link_libraries(bench_passes PRIVATE orbwatch_lib)
