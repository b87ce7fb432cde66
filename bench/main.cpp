// mahjong-bench: the benchmarks, or with --resident=window or --resident=table the memory of a process that
// opened a GL window only, or that shows a table in one.
#include <string_view>

#include <benchmark/benchmark.h>

#include "resident_memory.h"

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::string_view option = argv[1];
        if (option == "--resident=window") return reportResidentMemory(false);
        if (option == "--resident=table") return reportResidentMemory(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
