#include "game/RegisterTypes.h"

#include <benchmark/benchmark.h>

// Every benchmark program names the system's classes to data first, as the game does.
int main(int argc, char** argv) {
    gloomfen::game::RegisterTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
