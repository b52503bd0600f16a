// Start-up as whole processes, offscreen: from the program's start to its main window
// shown and the first turn of the event loop. Each iteration starts this program twice
// more, once as the designer (the application object, its title and the main window, as
// the designer's program does) and once as a plain Qt window of the same make-up that
// loads the same fonts: a menu, a tool bar with ten actions, six line edits, two tree
// lists, the SVG diagram with twenty figure labels, a serif γ and a status bar. The two
// alternate, so a machine that slows down slows both; the counters give the median of
// each and the ratio of the medians.
#include "Application.h"
#include "designer/Principal.h"

#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSvgWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const char* const OpcaoVorlane = "--arranque=vorlane";
const char* const OpcaoSimples = "--arranque=simples";

// Ends the process at the first turn of the event loop, before any clean-up, so that
// only the start is timed.
int PrimeiraVolta(QApplication& app)
{
    QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    return app.exec();
}

int ArrancarVorlane(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    TfrmVorlane janela;
    janela.show();
    return PrimeiraVolta(app);
}

// What a Qt developer writes for the same window, with nothing behind it, in the
// designer's fonts: Liberation Sans 8 at 96 % for the window, Liberation Serif 8 bold
// italic for the figures, a Liberation Serif γ 17 pixels high.
int ArrancarSimples(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(8);
    fonte.setStretch(96);
    QApplication::setFont(fonte);
    QMainWindow janela;
    janela.resize(797, 514);
    auto* cliente = new QWidget(&janela);
    janela.setCentralWidget(cliente);

    QMenu* arquivo = janela.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    janela.menuBar()->addMenu(QStringLiteral("&Componentes"));
    janela.menuBar()->addMenu(QStringLiteral("Aj&uda"));
    QToolBar* barra = janela.addToolBar(QStringLiteral("Ferramentas"));
    const char* const imagens[] = {"novo", "abrir", "salvar", "preview", "configurar_impressora",
                                   "imprimir", "sair", "letra_d", "letra_f", "ajuda"};
    for (const char* imagem : imagens) {
        auto* acao = new QAction(QIcon(QStringLiteral(":/designer/images/%1.svg").arg(QLatin1String(imagem))),
                                 QString::fromLatin1(imagem), &janela);
        arquivo->addAction(acao);
        barra->addAction(acao);
    }

    auto* grupo = new QGroupBox(QStringLiteral(" Dados: "), cliente);
    grupo->setGeometry(5, 30, 241, 226);
    for (int k = 0; k < 6; ++k)
        (new QLineEdit(grupo))->setGeometry(143, 35 + 25 * k, 91, 21);

    auto* diagrama = new QSvgWidget(QStringLiteral(":/designer/images/diagrama.svg"), cliente);
    diagrama->setGeometry(252, 37, 531, 306);
    QFont figura(QStringLiteral("Liberation Serif"));
    figura.setPointSize(8);
    figura.setBold(true);
    figura.setItalic(true);
    for (int k = 0; k < 20; ++k) {
        auto* rotulo = new QLabel(QStringLiteral("D%1 = 0,00").arg(k), diagrama);
        rotulo->setFont(figura);
        rotulo->move(10 + 25 * k, 10 + 14 * (k % 10));
        rotulo->adjustSize();
    }
    auto* gama = new QLabel(QStringLiteral("γ"), grupo);
    QFont serifa(QStringLiteral("Liberation Serif"));
    serifa.setPixelSize(17);
    gama->setFont(serifa);
    gama->move(121, 107);
    gama->adjustSize();

    auto* valores = new QTreeWidget(cliente);
    valores->setGeometry(5, 260, 241, 176);
    valores->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Valor")});
    auto* conicas = new QTreeWidget(cliente);
    conicas->setGeometry(250, 350, 535, 86);
    conicas->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Clássico"), QStringLiteral("Dall-Kirkham"),
                              QStringLiteral("Ritchey-Chrétien")});

    janela.setStatusBar(new QStatusBar(&janela));
    janela.show();
    return PrimeiraVolta(app);
}

// Wall time of one start of this program with `opcao`, in seconds.
double Cronometrar(const char* opcao)
{
    static const std::string programa = [] {
        char caminho[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
        return std::string(caminho, n > 0 ? static_cast<std::size_t>(n) : 0);
    }();
    std::vector<char> arg0(programa.begin(), programa.end());
    arg0.push_back('\0');
    std::vector<char> arg1(opcao, opcao + std::strlen(opcao) + 1);
    char* args[] = {arg0.data(), arg1.data(), nullptr};

    // What the started programs print (Qt's notes on stderr) stays out of the report.
    posix_spawn_file_actions_t saidas;
    posix_spawn_file_actions_init(&saidas);
    posix_spawn_file_actions_addopen(&saidas, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&saidas, 2, "/dev/null", O_WRONLY, 0);

    const auto inicio = std::chrono::steady_clock::now();
    pid_t filho = 0;
    const int erro = posix_spawn(&filho, programa.c_str(), &saidas, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&saidas);
    if (erro != 0)
        return -1;
    int estado = 0;
    if (waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

double Mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    const std::size_t meio = tempos.size() / 2;
    return tempos.size() % 2 ? tempos[meio] : (tempos[meio - 1] + tempos[meio]) / 2;
}

void BM_Arranque(benchmark::State& state)
{
    // Once each first, so that both find the libraries and fonts in the cache.
    if (Cronometrar(OpcaoVorlane) < 0 || Cronometrar(OpcaoSimples) < 0) {
        state.SkipWithError("a start failed");
        return;
    }
    std::vector<double> vorlane;
    std::vector<double> simples;
    for (auto _ : state) {
        const double v = Cronometrar(OpcaoVorlane);
        const double s = Cronometrar(OpcaoSimples);
        if (v < 0 || s < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        vorlane.push_back(v);
        simples.push_back(s);
        state.SetIterationTime(v + s);
    }
    const double mv = Mediana(vorlane);
    const double ms = Mediana(simples);
    state.counters["vorlane_ms"] = mv * 1000;
    state.counters["simples_ms"] = ms * 1000;
    state.counters["razao"] = mv / ms;
}
BENCHMARK(BM_Arranque)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::strcmp(argv[1], OpcaoVorlane) == 0)
        return ArrancarVorlane(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], OpcaoSimples) == 0)
        return ArrancarSimples(argc, argv);
    return RodarBenchmarks(argc, argv);
}
