// Start-up as whole processes, offscreen: the designer's own program against JanelaSimples,
// a separate bare Qt program of the same make-up in the same fonts that links Qt Widgets
// and Svg alone. Both are timed by the same probe, which Qt loads into each as a plugin
// (SondaArranque), from the start of the process to the first turn of the event loop and
// to the end of the first paint of the main window, and the processor time the process
// took to that paint, which a busy machine changes less. The two alternate, each pair in
// the other order than the last, so a machine that slows down slows both; the counters
// give the median of each and the ratios of the medians.
#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TArranque {
    double Volta = -1;   // seconds to the first turn of the event loop
    double Pintura = -1; // seconds to the end of the first paint
    double Cpu = -1;     // processor seconds, user and system, to the end of the first paint
};

// The environment of the started programs: this one's, offscreen unless it says
// otherwise, with the probe.
std::vector<std::string> Ambiente()
{
    std::vector<std::string> ambiente;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "QT_PLUGIN_PATH=", 15) != 0 && std::strncmp(*v, "QT_QPA_GENERIC_PLUGINS=", 23) != 0)
            ambiente.emplace_back(*v);
    if (!std::getenv("QT_QPA_PLATFORM"))
        ambiente.emplace_back("QT_QPA_PLATFORM=offscreen");
    ambiente.emplace_back(std::string("QT_PLUGIN_PATH=") + VORLANE_SONDA_PASTA);
    ambiente.emplace_back("QT_QPA_GENERIC_PLUGINS=sondaarranque");
    return ambiente;
}

// One start of the program; what it prints on its error output stays out of the report.
TArranque Arrancar(const char* programa)
{
    static const std::vector<std::string> ambiente = Ambiente();
    std::vector<char*> env;
    env.reserve(ambiente.size() + 1);
    for (const std::string& v : ambiente)
        env.push_back(const_cast<char*>(v.c_str()));
    env.push_back(nullptr);
    std::string arg0(programa);
    char* args[] = {arg0.data(), nullptr};

    int tubo[2];
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t saidas;
    posix_spawn_file_actions_init(&saidas);
    posix_spawn_file_actions_adddup2(&saidas, tubo[1], 1);
    posix_spawn_file_actions_addopen(&saidas, 2, "/dev/null", O_WRONLY, 0);

    const auto inicio = std::chrono::steady_clock::now();
    pid_t filho = 0;
    const int erro = posix_spawn(&filho, programa, &saidas, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&saidas);
    close(tubo[1]);
    if (erro != 0) {
        close(tubo[0]);
        return {};
    }
    std::string saida;
    char bloco[256];
    for (;;) {
        const ssize_t n = read(tubo[0], bloco, sizeof bloco);
        if (n > 0)
            saida.append(bloco, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(tubo[0]);
    int estado = 0;
    rusage uso{};
    if (wait4(filho, &estado, 0, &uso) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return {};

    const long long origem = std::chrono::duration_cast<std::chrono::nanoseconds>(inicio.time_since_epoch()).count();
    TArranque arranque;
    arranque.Cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                   static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-6;
    long long momento = 0;
    char nome[16];
    for (const char* linha = saida.c_str(); std::sscanf(linha, "%15s %lld", nome, &momento) == 2;) {
        const double segundos = static_cast<double>(momento - origem) * 1e-9;
        if (std::strcmp(nome, "volta") == 0)
            arranque.Volta = segundos;
        else if (std::strcmp(nome, "pintura") == 0)
            arranque.Pintura = segundos;
        linha = std::strchr(linha, '\n');
        if (!linha)
            break;
        ++linha;
    }
    return arranque;
}

bool Valido(const TArranque& a)
{
    return a.Volta > 0 && a.Pintura > 0;
}

void BM_Arranque(benchmark::State& state)
{
    const char* const vorlane = VORLANE_PROGRAMA;
    const char* const simples = VORLANE_JANELA_SIMPLES;
    // Once each first, so that both find the libraries and fonts in the cache.
    if (!Valido(Arrancar(vorlane)) || !Valido(Arrancar(simples))) {
        state.SkipWithError("a start failed or did not report its first paint");
        return;
    }
    std::vector<double> vorlaneVolta, vorlanePintura, vorlaneCpu, simplesVolta, simplesPintura, simplesCpu;
    Alternar<TArranque>(
        state, [vorlane] { return Arrancar(vorlane); }, [simples] { return Arrancar(simples); }, Valido,
        [&](const TArranque& v, const TArranque& s) {
            vorlaneVolta.push_back(v.Volta);
            vorlanePintura.push_back(v.Pintura);
            simplesVolta.push_back(s.Volta);
            simplesPintura.push_back(s.Pintura);
            vorlaneCpu.push_back(v.Cpu);
            simplesCpu.push_back(s.Cpu);
            state.SetIterationTime(v.Pintura);
        },
        "a start failed or did not report its first paint");
    Medianas(state, vorlanePintura, simplesPintura, "vorlane_pintura_ms", "simples_pintura_ms", "razao_pintura", 1000);
    Medianas(state, vorlaneVolta, simplesVolta, "vorlane_volta_ms", "simples_volta_ms", "razao_volta", 1000);
    Medianas(state, vorlaneCpu, simplesCpu, "vorlane_cpu_ms", "simples_cpu_ms", "razao_cpu", 1000);
}
BENCHMARK(BM_Arranque)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RodarBenchmarks(argc, argv);
}
