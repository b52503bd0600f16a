// The baffle report of the worked example at its largest (32 767 glare stops, a tube of
// 1 000: 505 pages), each long operation as a user meets it, beside its Qt-only floor
// (PisoRelatorio.h) in the same run: the preview button to the preview painted, with the
// real progress window; the preview's Abre of the saved report to the pages painted; its
// Salva; the preparation alone; and printing, the program's side, to the CUPS queue that
// ./dev test sets up (VORLANE_CUPS_SERVER, VORLANE_CUPS_QUEUE) or else to a PDF printer.
// Each iteration runs both, in turns first, so a machine that slows down slows both; the
// counters give the median of each and the ratio of the medians. "--paradas=N" makes a
// smaller report, for a quick run.
#include "Exemplo.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "ErrorPresentation.h"
#include "Global.h"
#include "PisoRelatorio.h"
#include "Printers.h"
#include "designer/Preview.h"
#include "ReportPageView.h"
#include "ReportPreview.h"
#include "Report.h"
#include "Services.h"

#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

int Paradas = 32767;

double Segundos(Relogio::time_point inicio, Relogio::time_point fim)
{
    return std::chrono::duration<double>(fim - inicio).count();
}

// Resident memory in MB, after the allocator has given back what it could.
double MemoriaMb()
{
    malloc_trim(0);
    long paginas = 0, residentes = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Waits, in the event loop, for the end of the first paint of a widget that `alvo`
// accepts: the moment the paint in progress and its flush are done.
class TPintura : public QObject {
public:
    // With `memoria`, it also notes the resident memory once the paint is done.
    explicit TPintura(std::function<bool(QWidget*)> alvo, bool memoria = false)
        : FAlvo(std::move(alvo)), FMemoria(memoria)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Runs `acao` and returns the seconds from its start to the end of the paint, or -1
    // when no such paint came within a minute. `depois` runs once the paint is done.
    double Medir(const std::function<void()>& acao, const std::function<void(QWidget*)>& depois = {})
    {
        FDepois = depois;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &FLaco, [this] {
            FFalhou = true;
            if (auto* modal = QApplication::activeModalWidget())
                modal->close();
            FLaco.quit();
        });
        limite.start(60000);
        FInicio = Relogio::now();
        acao();
        if (!FPronto && !FFalhou)
            FLaco.exec();
        return FPronto && !FFalhou ? Segundos(FInicio, FFim) : -1;
    }
    // The resident memory once the paint was done, when asked for.
    double Mb() const { return FMb; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!FVisto && event->type() == QEvent::Paint && watched->isWidgetType() &&
            FAlvo(static_cast<QWidget*>(watched))) {
            FVisto = true;
            QPointer<QWidget> janela = static_cast<QWidget*>(watched)->window();
            QMetaObject::invokeMethod(
                this,
                [this, janela] {
                    FFim = Relogio::now();
                    FPronto = true;
                    if (FMemoria)
                        FMb = MemoriaMb();
                    if (FDepois)
                        FDepois(janela);
                    FLaco.quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> FAlvo;
    std::function<void(QWidget*)> FDepois;
    QEventLoop FLaco;
    Relogio::time_point FInicio, FFim;
    bool FMemoria = false;
    bool FVisto = false, FPronto = false, FFalhou = false;
    double FMb = 0;
};

// The preview control whose page view paints on this widget, if any.
TfrPreview* ControleDe(QWidget* w)
{
    for (QWidget* acima = w; acima; acima = acima->parentWidget())
        if (auto* controle = qobject_cast<TfrPreview*>(acima))
            return controle->PageView()->viewport() == w ? controle : nullptr;
    return nullptr;
}

// A paint of the pages of a preview control that shows `paginas` pages, in a preview
// window owned by `dono`.
std::function<bool(QWidget*)> PreviewCom(int paginas, const QWidget* dono)
{
    return [paginas, dono](QWidget* w) {
        TfrPreview* controle = ControleDe(w);
        return controle && controle->isVisible() && controle->PageView()->PageCount() == paginas &&
               controle->window()->parentWidget() == dono;
    };
}

// The floor's preview: the first page's picture at 100 per cent in a window of the
// preview window's size.
class TJanelaPiso : public QWidget {
public:
    explicit TJanelaPiso(const QPicture& pagina) : FPagina(pagina) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        painter.fillRect(QRectF(10, 10, Piso::LarguraPagina * 96 / 90.998, Piso::AlturaPagina * 96 / 91.626),
                         Qt::white);
        painter.drawPicture(QPointF(10, 10), FPagina);
    }

private:
    const QPicture& FPagina;
};

// The floor's preview of these pages, shown and painted; false when no paint came. With
// `memoria`, *mb gets the resident memory then.
bool MostrarPiso(const QVector<QPicture>& paginas, const QSize& tamanho, double* mb = nullptr)
{
    TJanelaPiso janela(paginas.front());
    janela.resize(tamanho);
    TPintura pintura([&janela](QWidget* w) { return w == &janela; }, mb != nullptr);
    if (pintura.Medir([&janela] { janela.show(); }) < 0)
        return false;
    if (mb)
        *mb = pintura.Mb();
    return true;
}

// The baffle window of the worked example with the stops, shown, after its Ok; and the
// same figures for the floor.
struct TCenario {
    QWidget Dono;
    TfrmDefletor* Janela = nullptr;
    int Paginas = 0;
    int Textos = 0;
    int Linhas = 0;
    QVector<Piso::TParada> ParadasPiso;
    Piso::TFiguras Figuras;
    QByteArray Desenho;
    QSize TamanhoPreview;
    double MemoriaSemPaginas = 0; // before the first preparation
    QTemporaryDir Pasta;
};

// Made by the first benchmark that needs them, gone before the application.
std::unique_ptr<TCenario> OCenario;

TCenario& Cenario()
{
    if (OCenario)
        return *OCenario;
    OCenario = std::make_unique<TCenario>();
    TCenario* c = OCenario.get();
    ProjetoExemplo();
    c->Janela = new TfrmDefletor(&c->Dono);
    c->Janela->show();
    c->Janela->edtLTotal->SetValue(1000);
    c->Janela->edtnG->SetValue(Paradas);
    c->Janela->btnOk->click();
    QCoreApplication::processEvents();

    c->MemoriaSemPaginas = MemoriaMb();
    Services().ProgressAnswer = [](const TfrProgress&) { return true; };
    c->Janela->frReport1->PrepareReport();
    Services().ProgressAnswer = nullptr;
    const TfrPreparedReport& pronto = c->Janela->frReport1->PreparedPages();
    c->Paginas = pronto.Count();
    for (const TfrPreparedPage& pagina : pronto.Pages) {
        c->Textos += pagina.Texts().size();
        for (const TfrOp& op : pagina.Ops)
            c->Linhas += op.Kind == TfrOpKind::Line ? 1 : op.Kind == TfrOpKind::Rect ? 4 : 0;
    }

    std::vector<TGlare> glares;
    CalcularGlares(Projeto, glares);
    for (std::size_t k = 0; k < glares.size(); ++k)
        c->ParadasPiso.append({static_cast<int>(k + 1), glares[k].Posicao, glares[k].Diametro});
    const TProjeto& P = Projeto;
    c->Figuras = {P.L, P.Z, P.LTotal, P.L1, P.L2, P.DG, P.DDi, P.DDe, P.SSDe, P.nG};
    QFile desenho(QStringLiteral(":/designer/images/relatorio_defletor.svg"));
    if (desenho.open(QIODevice::ReadOnly))
        c->Desenho = desenho.readAll();

    TfrmPreview medida(c->Janela);
    medida.show();
    QCoreApplication::processEvents();
    c->TamanhoPreview = medida.size();
    return *c;
}

Piso::TRelatorio PrepararPiso(const TCenario& c)
{
    return Piso::Preparar(c.ParadasPiso, c.Figuras, QDate::currentDate(), c.Desenho);
}

// Runs the designer's operation and its floor once each per iteration, in turns first;
// each gives its seconds, below 0 when it failed. The medians leave out the first run's
// one-off costs.
void Par(benchmark::State& state, const std::function<double()>& vorlane, const std::function<double()>& piso)
{
    std::vector<double> v, p;
    Alternar<double>(
        state, vorlane, piso, [](double segundos) { return segundos >= 0; },
        [&](double a, double b) {
            v.push_back(a);
            p.push_back(b);
            state.SetIterationTime(a);
        },
        "the operation or its floor failed");
    Medianas(state, v, p, "vorlane_ms", "piso_ms", "razao", 1000);
}

void Contagens(benchmark::State& state, const TCenario& c, const Piso::TRelatorio& piso)
{
    state.counters["paradas"] = c.ParadasPiso.size();
    state.counters["paginas"] = c.Paginas;
    state.counters["piso_paginas"] = piso.Paginas.size();
    state.counters["textos"] = c.Textos;
    state.counters["piso_textos"] = piso.Textos();
    state.counters["linhas"] = c.Linhas;
    state.counters["piso_linhas"] = piso.Linhas();
}

// The preview windows a preview left behind, with their pages.
void FecharPreviews(TCenario& c)
{
    for (auto* janela : c.Janela->findChildren<TfrmPreview*>(QString(), Qt::FindDirectChildrenOnly))
        delete janela;
}

void BM_PreviewDefletor(benchmark::State& state)
{
    TCenario& c = Cenario();
    Services().ProgressAnswer = nullptr; // the real progress window
    // The memory of the open preview, the report's own pages included, against what the
    // floor holds while its page shows: once more after the timings, since handing the
    // allocator's free memory back to the system would cost the next run its page faults.
    bool memoria = false;
    double mbVorlane = -1, mbPiso = -1;
    const auto vorlane = [&] {
        TPintura pintura(PreviewCom(c.Paginas, c.Janela), memoria);
        // The paint is seen inside the preview's modal loop; closing it ends the command.
        const double t = pintura.Medir([&c] { c.Janela->btnPreview->click(); },
                                       [](QWidget* janela) {
                                           if (janela)
                                               janela->close();
                                       });
        mbVorlane = pintura.Mb() - c.MemoriaSemPaginas;
        FecharPreviews(c);
        return t;
    };
    const auto piso = [&] {
        const double antes = memoria ? MemoriaMb() : 0;
        const auto inicio = Relogio::now();
        const Piso::TRelatorio relatorio = PrepararPiso(c);
        double mb = 0;
        if (!MostrarPiso(Piso::Gravar(relatorio), c.TamanhoPreview, memoria ? &mb : nullptr))
            return -1.0;
        mbPiso = mb - antes;
        return Segundos(inicio, Relogio::now());
    };
    Par(state, vorlane, piso);
    memoria = true;
    if (vorlane() >= 0 && piso() >= 0) {
        state.counters["vorlane_mb"] = mbVorlane;
        state.counters["piso_mb"] = mbPiso;
        state.counters["razao_mb"] = mbVorlane / mbPiso;
    }
    Contagens(state, c, PrepararPiso(c));
}
BENCHMARK(BM_PreviewDefletor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A preview window beside the baffle window, connected to its report, and the files it
// saved: the report of two stops (one page) and the large one.
struct TVisor {
    TfrmPreview* Janela = nullptr;
    QString Pequeno, Grande, Salvo, Piso;
    QByteArray BytesGrande;
};

std::unique_ptr<TVisor> OVisor;

TVisor& Visor(TCenario& c)
{
    if (OVisor)
        return *OVisor;
    OVisor = std::make_unique<TVisor>();
    TVisor* v = OVisor.get();
    v->Pequeno = c.Pasta.filePath(QStringLiteral("pequeno.frp"));
    v->Grande = c.Pasta.filePath(QStringLiteral("grande.frp"));
    v->Salvo = c.Pasta.filePath(QStringLiteral("salvo.frp"));
    v->Piso = c.Pasta.filePath(QStringLiteral("piso.frp"));
    Services().ProgressAnswer = [](const TfrProgress&) { return true; };
    // Owned beside the baffle window, so the previews the button leaves are told apart.
    v->Janela = new TfrmPreview(&c.Dono);
    TfrReport* relatorio = c.Janela->frReport1;
    relatorio->SetPreview(v->Janela->frPreview1);
    c.Janela->edtnG->SetValue(2);
    c.Janela->btnOk->click();
    relatorio->ShowReport();
    v->Janela->show();
    QCoreApplication::processEvents();
    v->Janela->frPreview1->Save(v->Pequeno);
    c.Janela->edtnG->SetValue(Paradas);
    c.Janela->btnOk->click();
    relatorio->ShowReport();
    v->Janela->frPreview1->Save(v->Grande);
    QFile grande(v->Grande);
    if (grande.open(QIODevice::ReadOnly))
        v->BytesGrande = grande.readAll();
    Services().ProgressAnswer = nullptr;
    return *v;
}

void BM_AbrirFrp(benchmark::State& state)
{
    TCenario& c = Cenario();
    TVisor& v = Visor(c);
    Services().RunFileDialog = [&v](QFileDialog&) { return QStringList{v.Grande}; };
    const Piso::TRelatorio relatorio = PrepararPiso(c);
    const auto vorlane = [&] {
        // From the small report, so that the paint of the large one is told apart.
        TPintura antes(PreviewCom(1, &c.Dono));
        if (antes.Medir([&v] { v.Janela->frPreview1->Open(v.Pequeno); }) < 0)
            return -1.0;
        TPintura pintura(PreviewCom(c.Paginas, &c.Dono));
        return pintura.Medir([&v] { v.Janela->btnAbrir->click(); });
    };
    const auto piso = [&] {
        const auto inicio = Relogio::now();
        QFile arquivo(v.Grande);
        if (!arquivo.open(QIODevice::ReadOnly))
            return -1.0;
        const QByteArray bytes = arquivo.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        if (bytes.size() != v.BytesGrande.size() || !MostrarPiso(Piso::Gravar(relatorio), c.TamanhoPreview))
            return -1.0;
        return Segundos(inicio, Relogio::now());
    };
    Par(state, vorlane, piso);
    Services().RunFileDialog = TServices().RunFileDialog;
    Contagens(state, c, relatorio);
    state.counters["frp_mb"] = v.BytesGrande.size() / 1e6;
}
BENCHMARK(BM_AbrirFrp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SalvarFrp(benchmark::State& state)
{
    TCenario& c = Cenario();
    TVisor& v = Visor(c);
    if (v.Janela->frPreview1->PageCount() != c.Paginas)
        v.Janela->frPreview1->Open(v.Grande);
    Services().RunFileDialog = [&v](QFileDialog&) { return QStringList{v.Salvo}; };
    const auto vorlane = [&] {
        const auto inicio = Relogio::now();
        v.Janela->btnSalvar->click();
        const double t = Segundos(inicio, Relogio::now());
        return QFileInfo(v.Salvo).size() == v.BytesGrande.size() ? t : -1.0;
    };
    const auto piso = [&] {
        const auto inicio = Relogio::now();
        return Piso::GravarBytes(v.BytesGrande, v.Piso) ? Segundos(inicio, Relogio::now()) : -1.0;
    };
    Par(state, vorlane, piso);
    Services().RunFileDialog = TServices().RunFileDialog;
    state.counters["frp_mb"] = v.BytesGrande.size() / 1e6;
}
BENCHMARK(BM_SalvarFrp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PrepararDefletor(benchmark::State& state)
{
    TCenario& c = Cenario();
    Services().ProgressAnswer = [](const TfrProgress&) { return true; };
    const auto vorlane = [&c] {
        const auto inicio = Relogio::now();
        const bool pronto = c.Janela->frReport1->PrepareReport();
        const double t = Segundos(inicio, Relogio::now());
        return pronto && c.Janela->frReport1->PreparedPages().Count() == c.Paginas ? t : -1.0;
    };
    const auto piso = [&c] {
        const auto inicio = Relogio::now();
        const Piso::TRelatorio relatorio = PrepararPiso(c);
        benchmark::DoNotOptimize(relatorio.Paginas.constData());
        return Segundos(inicio, Relogio::now());
    };
    Par(state, vorlane, piso);
    Services().ProgressAnswer = nullptr;
    Contagens(state, c, PrepararPiso(c));
}
BENCHMARK(BM_PrepararDefletor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The jobs of that title that the queue holds, cancelled: lpq lists them with their number.
void CancelarTrabalhos(const QString& fila, const QString& titulo)
{
    const QString servidor = qEnvironmentVariable("VORLANE_CUPS_SERVER");
    QProcess lpq;
    lpq.start(QStringLiteral("lpq"), {QStringLiteral("-h"), servidor, QStringLiteral("-P"), fila});
    if (!lpq.waitForFinished(30000))
        return;
    for (const QString& linha : QString::fromLocal8Bit(lpq.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList campos = linha.simplified().split(QLatin1Char(' '));
        if (campos.size() >= 4 && campos.at(3).startsWith(titulo))
            QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-h"), servidor, campos.at(2)});
    }
}

void BM_ImprimirDefletor(benchmark::State& state)
{
    TCenario& c = Cenario();
    Services().ProgressAnswer = [](const TfrProgress&) { return true; };
    const QString fila = qEnvironmentVariable("VORLANE_CUPS_QUEUE");
    const bool naFila = !fila.isEmpty() && !qEnvironmentVariableIsEmpty("VORLANE_CUPS_SERVER");
    const QString pdf = c.Pasta.filePath(QStringLiteral("vorlane.pdf"));
    const QString pdfPiso = c.Pasta.filePath(QStringLiteral("piso.pdf"));
    // Short enough for lpq to show whole.
    const QString titulo = QStringLiteral("VorlaneBench") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (naFila) {
        if (!SelectPrinter(fila)) {
            state.SkipWithError("the CUPS queue of VORLANE_CUPS_QUEUE is not installed");
            return;
        }
        Printer().setOutputFileName(QString());
        Printer().setDocName(titulo);
        // The queue keeps the jobs without converting them, so nothing of it runs beside
        // the timings; they are cancelled at the end.
        SetDialogJobOptions(Printer(), {QStringLiteral("job-hold-until"), QStringLiteral("indefinite")});
        state.SetLabel(("to the queue " + fila).toStdString());
    } else {
        // No queue: the PDF printer, whose job is drawn as for a queue and copied to its file.
        Printer().setOutputFileName(pdf);
        state.SetLabel("to a PDF printer (no CUPS queue in VORLANE_CUPS_SERVER / VORLANE_CUPS_QUEUE)");
    }
    const bool pronto = c.Janela->frReport1->PrepareReport();
    const Piso::TRelatorio relatorio = PrepararPiso(c);
    const auto vorlane = [&] {
        const auto inicio = Relogio::now();
        const bool impresso = c.Janela->frReport1->PrintPreparedReport(QString(), 1);
        return impresso ? Segundos(inicio, Relogio::now()) : -1.0;
    };
    const int resolucao = Printer().resolution();
    const auto piso = [&] {
        const auto inicio = Relogio::now();
        return Piso::GravarPdf(relatorio, pdfPiso, resolucao) ? Segundos(inicio, Relogio::now()) : -1.0;
    };
    if (pronto)
        Par(state, vorlane, piso);
    else
        state.SkipWithError("the preparation failed");
    if (naFila)
        CancelarTrabalhos(fila, titulo);
    else
        state.counters["vorlane_pdf_mb"] = QFileInfo(pdf).size() / 1e6;
    state.counters["piso_pdf_mb"] = QFileInfo(pdfPiso).size() / 1e6;
    state.counters["dpi"] = resolucao;
    Printer().setOutputFileName(QString());
    Printer().setDocName(QString());
    SetDialogJobOptions(Printer(), {});
    Services().ProgressAnswer = nullptr;
}
BENCHMARK(BM_ImprimirDefletor)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The test cupsd, before anything asks CUPS for its printers.
    if (!qEnvironmentVariableIsEmpty("VORLANE_CUPS_SERVER"))
        qputenv("CUPS_SERVER", qgetenv("VORLANE_CUPS_SERVER"));
    std::vector<char*> argumentos;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--paradas=", 10) == 0)
            Paradas = std::atoi(argv[i] + 10);
        else
            argumentos.push_back(argv[i]);
    }
    int n = static_cast<int>(argumentos.size());
    argumentos.push_back(nullptr);
    if (Paradas < 2 || Paradas > 32767) {
        std::fprintf(stderr, "--paradas takes 2 to 32767 glare stops\n");
        return 2;
    }
    TApplication app(n, argumentos.data());
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // An error box would wait for a click that never comes.
    Services().RunMessageBox = [](QMessageBox& box) {
        qFatal("unexpected message box: %s", qPrintable(box.text()));
        return 0;
    };
    const int resultado = RodarBenchmarks(n, argumentos.data());
    OVisor.reset();
    OCenario.reset();
    return resultado;
}
