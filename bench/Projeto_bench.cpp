// The design's steps on the record, without a window: the first-order figures, the conic
// constants, one baffle pass and the glare stops for a growing number of stops.
#include "Exemplo.h"
#include "Global.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_CalcularPrimeiraOrdem(benchmark::State& state)
{
    ProjetoExemplo();
    for (auto _ : state) {
        CalcularPrimeiraOrdem(Projeto);
        benchmark::DoNotOptimize(Projeto.AreaSecundario);
    }
}
BENCHMARK(BM_CalcularPrimeiraOrdem);

void BM_CalcularConicas(benchmark::State& state)
{
    ProjetoExemplo();
    for (auto _ : state) {
        CalcularConicas(Projeto);
        benchmark::DoNotOptimize(Projeto.b2Classico);
    }
}
BENCHMARK(BM_CalcularConicas);

void BM_CalcularDefletorEGlares(benchmark::State& state)
{
    ProjetoExemplo();
    Projeto.LTotal = 2000;
    Projeto.nG = static_cast<std::int16_t>(state.range(0));
    std::vector<TGlare> glares;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcularDefletor(Projeto, 0));
        CalcularGlares(Projeto, glares);
        benchmark::DoNotOptimize(glares.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalcularDefletorEGlares)->Arg(2)->Arg(100)->Arg(10000)->Arg(32767)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
