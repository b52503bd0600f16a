#pragma once
// What the benchmark programs share: the part of every main that follows its own set-up,
// and the pairing of an operation with its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

inline int RodarBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline double Mediana(std::vector<double> tempos)
{
    if (tempos.empty())
        return 0;
    std::sort(tempos.begin(), tempos.end());
    const std::size_t meio = tempos.size() / 2;
    return tempos.size() % 2 ? tempos[meio] : (tempos[meio - 1] + tempos[meio]) / 2;
}

// Each iteration runs the designer's side and its floor once, in turns first, so that a
// machine that slows down slows both, and hands both results to `guardar`. The first
// result that `valido` refuses ends the run with `erro`.
template <typename R, typename FVorlane, typename FPiso, typename FValido, typename FGuardar>
void Alternar(benchmark::State& state, FVorlane vorlane, FPiso piso, FValido valido, FGuardar guardar, const char* erro)
{
    bool vorlanePrimeiro = true;
    for (auto _ : state) {
        R a, b;
        if (vorlanePrimeiro) {
            a = vorlane();
            b = piso();
        } else {
            b = piso();
            a = vorlane();
        }
        vorlanePrimeiro = !vorlanePrimeiro;
        if (!valido(a) || !valido(b)) {
            state.SkipWithError(erro);
            return;
        }
        guardar(a, b);
    }
}

// The medians of both sides, times `escala`, and the ratio of the medians as counters.
inline void Medianas(benchmark::State& state, const std::vector<double>& vorlane, const std::vector<double>& piso,
                     const std::string& nomeVorlane, const std::string& nomePiso, const std::string& nomeRazao,
                     double escala)
{
    if (vorlane.empty() || piso.empty())
        return;
    state.counters[nomeVorlane] = Mediana(vorlane) * escala;
    state.counters[nomePiso] = Mediana(piso) * escala;
    state.counters[nomeRazao] = Mediana(vorlane) / Mediana(piso);
}
