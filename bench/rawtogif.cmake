# rawtogif (tools/rawtogif): GIF encoding of exported pictures.
orbkit_bench(bench_rawtogif bench_rawtogif.cpp)
target_link_libraries(bench_rawtogif PRIVATE rawtogif_lib)
