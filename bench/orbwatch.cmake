# The tracker's output loop (orbwatch/).
if(TARGET orbwatch_lib)
  orbkit_bench(bench_orbwatch bench_orbwatch.cpp)
  target_link_libraries(bench_orbwatch PRIVATE orbwatch_lib)
endif()
