// mahjong-bench: the benchmarks, or with --resident=window, --resident=table or --resident=effects the memory of
// a process that opened a GL window only, that shows a table in one, or that has also shown the table's effects.
#include <string_view>

#include <benchmark/benchmark.h>

#include "resident_memory.h"

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::string_view option = argv[1];
        if (option == "--resident=window") return reportResidentMemory(Resident::Window);
        if (option == "--resident=table") return reportResidentMemory(Resident::Table);
        if (option == "--resident=effects") return reportResidentMemory(Resident::TableEffects);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
