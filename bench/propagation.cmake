# Orbit models (models/): SGP4 and SDP4 propagation, satellite preparation.
orbkit_bench(bench_propagation bench_propagation.cpp)
target_link_libraries(bench_propagation PRIVATE models)
