# The APT image viewer (apttess3/): inverse and forward mapping, the M command, grid, drawing.
orbkit_bench(bench_apttess3 bench_apttess3.cpp)
target_link_libraries(bench_apttess3 PRIVATE apttess3_lib)
