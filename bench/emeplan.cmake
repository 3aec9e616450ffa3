# emeplan: the planner's step and a whole day at one-minute steps.
orbkit_bench(bench_emeplan bench_emeplan.cpp)
target_link_libraries(bench_emeplan PRIVATE emeplan_lib)
