# Shared core: element-set field reading, validity test, epoch and record date/time texts.
orbkit_bench(bench_shared_core bench_shared_core.cpp)
target_link_libraries(bench_shared_core PRIVATE shared_core)
