# elemsync: the whole run on a 30,000-set master, and reading the master.
orbkit_bench(bench_elemsync bench_elemsync.cpp)
target_link_libraries(bench_elemsync PRIVATE elemsync_lib)
