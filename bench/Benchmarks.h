#pragma once
// The part of every benchmark program's main that follows its own set-up.
#include <benchmark/benchmark.h>

inline int RodarBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
