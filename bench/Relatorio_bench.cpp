// The designer's two reports: preparing the main report of the worked example, preparing
// the baffle report for a growing number of glare stops, and drawing the main report
// into a PDF. The progress window is answered by the facility's hook, so what is timed
// is the report start and the building of the pages.
#include "Exemplo.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "Global.h"
#include "designer/Principal.h"
#include "Report.h"
#include "Services.h"

#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace {

// The worked example typed into the main window, then Ok: the record and dtDados as a
// print command finds them.
std::unique_ptr<TfrmVorlane> JanelaExemplo()
{
    auto janela = std::make_unique<TfrmVorlane>();
    janela->AtribuirValor(janela->edtD1, 200);
    janela->AtribuirValor(janela->edtfD, 4);
    janela->AtribuirValor(janela->edty, 4);
    janela->AtribuirValor(janela->edte, 200);
    janela->AtribuirValor(janela->edti, 20);
    janela->btnOk->click();
    return janela;
}

void BM_PrepararRelatorioProjeto(benchmark::State& state)
{
    const std::unique_ptr<TfrmVorlane> janela = JanelaExemplo();
    for (auto _ : state)
        benchmark::DoNotOptimize(janela->frReport1->PrepareReport());
    state.counters["pages"] = janela->frReport1->PreparedPages().Count();
}
BENCHMARK(BM_PrepararRelatorioProjeto)->Unit(benchmark::kMillisecond);

void BM_PrepararRelatorioDefletor(benchmark::State& state)
{
    ProjetoExemplo();
    Projeto.LTotal = 2000;
    Projeto.nG = static_cast<std::int16_t>(state.range(0));
    QWidget dono;
    auto* janela = new TfrmDefletor(&dono); // its opening runs the pass
    for (auto _ : state)
        benchmark::DoNotOptimize(janela->frReport1->PrepareReport());
    state.SetComplexityN(state.range(0));
    state.counters["stops"] = janela->RxMemoryData1->RecordCount();
    state.counters["pages"] = janela->frReport1->PreparedPages().Count();
    delete janela;
}
BENCHMARK(BM_PrepararRelatorioDefletor)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DesenharRelatorioProjetoPdf(benchmark::State& state)
{
    const std::unique_ptr<TfrmVorlane> janela = JanelaExemplo();
    janela->frReport1->PrepareReport();
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("projeto.pdf"));
    for (auto _ : state) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        benchmark::DoNotOptimize(PrintPreparedPages(impressora, janela->frReport1->PreparedPages(), {0}, 1));
    }
}
BENCHMARK(BM_DesenharRelatorioProjetoPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Services().ProgressAnswer = [](const TfrProgress&) { return true; };
    return RodarBenchmarks(argc, argv);
}
