// One Ok pass of the baffle window, shown offscreen, for a growing number of glare
// stops: the computation, the glare-stop table, both lists and the repaint that follows.
#include "Exemplo.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "Global.h"

#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QPushButton>

namespace {

void BM_OkDefletor(benchmark::State& state)
{
    ProjetoExemplo();
    QWidget dono;
    auto* f = new TfrmDefletor(&dono);
    f->show();
    f->edtnG->SetValue(static_cast<double>(state.range(0)));
    f->btnOk->click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f->btnOk->click();
        QCoreApplication::processEvents(); // the lists lay out and repaint
    }
    state.SetComplexityN(state.range(0));
    state.counters["stops"] = static_cast<double>(Projeto.nG);
}
BENCHMARK(BM_OkDefletor)
    ->Arg(2)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return RodarBenchmarks(argc, argv);
}
