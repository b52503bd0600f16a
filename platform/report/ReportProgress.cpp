#include "ReportProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

TfrProgressHook& ProgressHook()
{
    static TfrProgressHook hook;
    return hook;
}

} // namespace

void SetReportProgressHook(TfrProgressHook hook)
{
    ProgressHook() = std::move(hook);
}

TfrProgressWindow::TfrProgressWindow(TfrProgress::TStage stage, const QObject* report, int total, QWidget* parent)
    : FStage(stage), FReport(report), FTotal(total), FParent(parent)
{
}

TfrProgressWindow::~TfrProgressWindow()
{
    delete FDialog.data();
}

bool TfrProgressWindow::Step(int page, int step)
{
    if (ProgressHook())
        return ProgressHook()({FStage, FReport, page, step, FTotal});
    if (FShown && !FDialog)
        return false; // went with its parent
    if (!FDialog) {
        FShown = true;
        FDialog = new QProgressDialog(FParent);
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
    FDialog->setLabelText(FStage == TfrProgress::psPreparing ? QStringLiteral("Preparando a página %1...").arg(page)
                                                             : QStringLiteral("Imprimindo a página %1...").arg(page));
    if (FTotal > 0)
        FDialog->setValue(std::min(step, FTotal));
    QCoreApplication::processEvents();
    return FDialog && !FDialog->wasCanceled();
}
