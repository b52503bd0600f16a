// The main window, shown offscreen, on the worked example (D1 200, f/D1 4, γ 4, e 200,
// i 20): one keystroke in the D1 field up to the last label captioned, one Ok, and one
// Abrir of a project file with the dialog answered at once. Each timing covers the
// handler's work only; the repaint that follows runs outside it.
#include "Application.h"
#include "CurrencyEdit.h"
#include "Global.h"
#include "MemoryData.h"
#include "Services.h"
#include "designer/Principal.h"

#include "Benchmarks.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

using Relogio = std::chrono::steady_clock;

std::unique_ptr<TfrmVorlane> JanelaExemplo()
{
    auto janela = std::make_unique<TfrmVorlane>();
    janela->show();
    janela->activateWindow();
    QCoreApplication::processEvents();
    janela->edtTitulo->setText(QString::fromUtf8("Telescópio de 200 mm, f/16"));
    janela->edtD1->SetValue(200);
    janela->edtfD->SetValue(4);
    janela->edty->SetValue(4);
    janela->edte->SetValue(200);
    janela->edti->SetValue(20);
    janela->btnOk->click();
    QCoreApplication::processEvents();
    return janela;
}

// The time of `passo` alone; the events it leaves behind are processed afterwards.
template <typename F>
void Medir(benchmark::State& state, F passo)
{
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        passo();
        const auto fim = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(fim - inicio).count());
        QCoreApplication::processEvents();
    }
}

void BM_TeclaD1(benchmark::State& state)
{
    auto janela = JanelaExemplo();
    TCurrencyEdit* campo = janela->edtD1;
    campo->setFocus();
    campo->end(false);
    QCoreApplication::processEvents();
    // Typing a 0 and taking it back: every key changes the text and recomputes.
    bool apagar = false;
    Medir(state, [&] {
        QKeyEvent tecla(QEvent::KeyPress, apagar ? Qt::Key_Backspace : Qt::Key_0, Qt::NoModifier,
                        apagar ? QString() : QStringLiteral("0"));
        QCoreApplication::sendEvent(campo, &tecla);
        apagar = !apagar;
    });
    if (Projeto.D1 != 200 && Projeto.D1 != 2000)
        state.SkipWithError("the keystrokes did not reach the design");
}
BENCHMARK(BM_TeclaD1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Ok(benchmark::State& state)
{
    auto janela = JanelaExemplo();
    Medir(state, [&] { janela->btnOk->click(); });
    if (janela->dtDados->RecordCount() != 19)
        state.SkipWithError("Ok did not fill the report rows");
}
BENCHMARK(BM_Ok)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Abrir(benchmark::State& state)
{
    QTemporaryDir pasta;
    auto janela = JanelaExemplo();
    // Two designs, so that every opening changes every field.
    const QString a = pasta.filePath(QStringLiteral("a.vrl"));
    const QString b = pasta.filePath(QStringLiteral("b.vrl"));
    GravarProjeto(Projeto, QFile::encodeName(a).toStdString());
    janela->edtD1->SetValue(250);
    janela->edtfD->SetValue(5);
    janela->edty->SetValue(3);
    janela->edte->SetValue(150);
    janela->edti->SetValue(25);
    janela->edtTitulo->setText(QString::fromUtf8("Telescópio de 250 mm, f/15"));
    GravarProjeto(Projeto, QFile::encodeName(b).toStdString());

    bool primeiro = true;
    Services().RunFileDialog = [&](QFileDialog& dialogo) {
        dialogo.selectFile(primeiro ? a : b);
        primeiro = !primeiro;
        return dialogo.selectedFiles();
    };
    // The dialog is built by the first Abrir only: that one-off cost stays out.
    janela->OpenDialog1();
    Medir(state, [&] { janela->actAbrir->trigger(); });
    if (janela->dtDados->RecordCount() != 19 || (Projeto.D1 != 200 && Projeto.D1 != 250))
        state.SkipWithError("Abrir did not show the design");
}
BENCHMARK(BM_Abrir)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // An error box would wait for a click that never comes.
    Services().RunMessageBox = [](QMessageBox& box) {
        qFatal("unexpected message box: %s", qPrintable(box.text()));
        return 0;
    };
    return RodarBenchmarks(argc, argv);
}
