// The progress window of a report's preparation or print: its dialog belongs to the
// parent window and ends with the run.
#include "ReportProgress.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QProgressDialog>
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

// The window goes while a step lets events run: the dialog goes with it, once, and the
// run is cancelled.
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
        QTimer::singleShot(0, [janela] { delete janela; });
        EXPECT_FALSE(progresso.Step(2, 2));
        EXPECT_TRUE(vigia.isNull());
        EXPECT_TRUE(dialogo.isNull());
        EXPECT_FALSE(progresso.Step(3, 3)) << "no second dialog without its window";
    }
}
