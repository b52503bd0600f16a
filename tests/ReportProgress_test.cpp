// The progress window of a report's preparation or print: its dialog belongs to the
// parent window and ends with the run.
#include "ReportProgress.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

TEST(ReportProgress, TheDialogShowsAtTheFirstStepAndEndsWithTheRun)
{
    QWidget janela;
    janela.show();
    {
        TfrProgressWindow progresso(TfrProgress::psPreparing, nullptr, 0, &janela);
        EXPECT_EQ(janela.findChild<QProgressDialog*>(), nullptr);
        EXPECT_TRUE(progresso.Step(1, 1));
        auto* dialogo = janela.findChild<QProgressDialog*>();
        ASSERT_NE(dialogo, nullptr);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Preparando relatório"));
        EXPECT_TRUE(progresso.Step(2, 2));
        EXPECT_EQ(janela.findChildren<QProgressDialog*>().size(), 1);
    }
    EXPECT_EQ(janela.findChild<QProgressDialog*>(), nullptr);
}

// The window goes while a step lets events run (a modal progress dialog runs them
// inside its own calls): the dialog is not freed while the step still uses it, then
// goes with the window, once, and the run is cancelled.
TEST(ReportProgress, AParentFreedDuringAStepTakesTheDialogAndCancelsTheRun)
{
    auto* janela = new QWidget;
    janela->show();
    const QPointer<QWidget> vigia(janela);
    {
        TfrProgressWindow progresso(TfrProgress::psPrinting, nullptr, 3, janela);
        ASSERT_TRUE(progresso.Step(1, 1));
        const QPointer<QProgressDialog> dialogo = janela->findChild<QProgressDialog*>();
        ASSERT_FALSE(dialogo.isNull());
        bool dialogoLiberado = false;
        QObject::connect(dialogo, &QObject::destroyed, [&dialogoLiberado] { dialogoLiberado = true; });
        bool janelaLiberada = false;
        bool liberadoComAJanela = false;
        QTimer::singleShot(0, [&] {
            delete janela;
            janelaLiberada = true;
            liberadoComAJanela = dialogoLiberado;
        });
        // Steps until one lets events run: the dialog does so at its own pace.
        int passo = 1;
        bool segue = true;
        const QDeadlineTimer limite(30000);
        while (segue && !janelaLiberada && !limite.hasExpired())
            segue = progresso.Step(2, ++passo);
        ASSERT_TRUE(janelaLiberada);
        EXPECT_FALSE(segue);
        EXPECT_FALSE(liberadoComAJanela) << "the dialog was freed while the step was still using it";
        EXPECT_TRUE(vigia.isNull());
        EXPECT_TRUE(dialogo.isNull());
        EXPECT_FALSE(progresso.Step(3, ++passo)) << "no second dialog without its window";
    }
}

// Steps come far faster than a screen shows them: the dialog lets events run at a
// bounded rate, each time with the page of that step, and a click on Cancelar stops the
// run at the step whose events it came in.
TEST(ReportProgress, TheDialogRepaintsAtABoundedRateAndCancelStops)
{
    QWidget janela;
    janela.show();
    TfrProgressWindow progresso(TfrProgress::psPreparing, nullptr, 0, &janela);
    int pagina = 1;
    int passagens = 0; // turns of the event processing, seen by a zero timer
    QStringList legendas;
    QElapsedTimer relogio;
    QTimer contador;
    contador.setInterval(0);
    QObject::connect(&contador, &QTimer::timeout, [&] {
        auto* dialogo = janela.findChild<QProgressDialog*>();
        if (!dialogo)
            return;
        if (++passagens == 1)
            relogio.start();
        legendas << dialogo->findChild<QLabel*>()->text();
        EXPECT_EQ(legendas.back(), QStringLiteral("Preparando a página %1...").arg(pagina));
        if (passagens == 3)
            QTest::mouseClick(dialogo->findChild<QPushButton*>(), Qt::LeftButton);
    });
    contador.start();
    int passo = 0;
    const QDeadlineTimer limite(30000);
    while (progresso.Step(pagina, ++passo) && !limite.hasExpired())
        pagina = passo / 1000 + 1;
    EXPECT_EQ(passagens, 3);
    EXPECT_GE(relogio.elapsed(), 2 * TfrProgressWindow::RepaintInterval);
    EXPECT_GT(passo, 3);
    EXPECT_EQ(legendas.size(), 3);
}
