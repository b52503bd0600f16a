#include "ReportProgress.h"

#include "Services.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

TfrProgressWindow::TfrProgressWindow(TfrProgress::TStage stage, const QObject* report, int total, QWidget* parent)
    : FStage(stage), FReport(report), FTotal(total), FParent(parent)
{}

TfrProgressWindow::~TfrProgressWindow()
{
    delete FDialog.data();
}

bool TfrProgressWindow::Step(int page, int step)
{
    if (Services().ProgressAnswer)
        return Services().ProgressAnswer({FStage, FReport, page, step, FTotal});
    if (FShown && !FDialog)
        return false; // went with its parent
    if (!FShown)
        Show();
    if (!FSinceRepaint.isValid() || FSinceRepaint.hasExpired(RepaintInterval))
        Repaint(page, step);
    if (FParentGone) {
        delete FDialog.data();
        return false;
    }
    return !FDialog->wasCanceled();
}

void TfrProgressWindow::Show()
{
    FShown = true;
    FDialog = new QProgressDialog(FParent);
    // The events a step lets run may free the parent while the dialog is still in use
    // (a modal QProgressDialog runs them inside its own setValue). Its children go right
    // after this signal: the dialog leaves first, and the step ends it when done with it.
    if (FParent)
        QObject::connect(FParent, &QObject::destroyed, FDialog, [this] {
            FParentGone = true;
            FDialog->hide();
            FDialog->setParent(nullptr);
        });
    FDialog->setWindowTitle(FStage == TfrProgress::psPreparing ? QStringLiteral("Preparando relatório")
                                                               : QStringLiteral("Imprimindo relatório"));
    FDialog->setCancelButtonText(QStringLiteral("Cancelar"));
    FDialog->setWindowModality(Qt::ApplicationModal);
    FDialog->setAutoClose(false);
    FDialog->setAutoReset(false);
    FDialog->setMinimumDuration(0);
    FDialog->setRange(0, FTotal);
    FDialog->show();
}

void TfrProgressWindow::Repaint(int page, int step)
{
    FDialog->setLabelText(FStage == TfrProgress::psPreparing ? QStringLiteral("Preparando a página %1...").arg(page)
                                                             : QStringLiteral("Imprimindo a página %1...").arg(page));
    if (FTotal > 0)
        FDialog->setValue(std::min(step, FTotal));
    QCoreApplication::processEvents();
    FSinceRepaint.start();
}
