/*
 * Shows prepared pages in a QPrintPreviewWidget, which draws them on a private PDF-format QPrinter
 * whenever it rebuilds, and offers zoom, opening and saving of ".frp" files, and printing. Connect
 * and Open replace FPages and call ShowPages. ShowPages sets the printer's page layout from the
 * first page and asks the view to update. The view then emits paintRequested, and PaintPages draws
 * every page. Most commands return at once unless Connected() holds. The file dialogs are made
 * once and kept, and a static hook can answer in their place.
 */
#include "Preview.h"

#include "Application.h"
#include "FrpFile.h"
#include "Printers.h"
#include "Report.h"
#include "ReportPainter.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <cmath>

namespace {

TfrPreview::TFileDialogHook& FileDialogHook()
{
    // A function-local static: one hook shared by every preview, made on first use.
    static TfrPreview::TFileDialogHook hook;
    return hook;
}

const QString FrpFilter = QStringLiteral("Relatórios preparados (*.frp)");

} // namespace

TfrPreview::TfrPreview(QWidget* parent) : QWidget(parent), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The preview's own page device: it never prints, so it needs no printer of the system.
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    // Full page: the printer's coordinates cover the whole paper, with no printable margins taken
    // off.
    FPrinter->setFullPage(true);
    // A default page's layout until real pages arrive, so the view has a sheet size from the
    // start.
    FPrinter->setPageLayout(PageLayoutOf(TfrPreparedPage()));

    FView = new QPrintPreviewWidget(FPrinter.get(), this);
    FView->setObjectName(QStringLiteral("PreviewWidget"));
    FView->setViewMode(QPrintPreviewWidget::SinglePageView);
    FView->setZoomFactor(1.0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    // Each updatePreview makes the view emit paintRequested with this printer, and PaintPages
    // draws into it.
    connect(FView, &QPrintPreviewWidget::paintRequested, this, &TfrPreview::PaintPages);
}

TfrPreview::~TfrPreview()
{
    // The view draws on FPrinter: it goes first, not later with the other children.
    delete FView;
    FView = nullptr;
}

void TfrPreview::Connect(TfrReport* report, const TfrPreparedReport& pages)
{
    FReport = report;
    FPages = pages;
    ShowPages();
    // The zoom goes back to 100% after the new pages show, and FZoom is kept in step for Zoom().
    FZoom = 100;
    FView->setZoomFactor(1.0);
}

void TfrPreview::ShowPages()
{
    // Only the first page sets the paper, so every page is shown on a sheet of the first page's
    // size.
    if (!FPages.IsEmpty())
        FPrinter->setPageLayout(PageLayoutOf(FPages.Pages.front()));
    FView->updatePreview();
    FView->setCurrentPage(1);
}

void TfrPreview::PaintPages(QPrinter* printer)
{
    if (FPages.IsEmpty())
        return;
    QPainter painter(printer);
    for (int i = 0; i < FPages.Count(); ++i) {
        // New pages only between pages: calling newPage before the first would put a blank page
        // ahead of it.
        if (i > 0)
            printer->newPage();
        DrawPreparedPage(painter, FPages.Pages.at(i), SheetRect(*printer));
    }
}

double TfrPreview::Zoom() const
{
    // A fixed zoom is the one set, not the view's float transform read back.
    if (FView->zoomMode() == QPrintPreviewWidget::CustomZoom)
        return FZoom;
    return FView->zoomFactor() * 100;
}

void TfrPreview::SetZoom(double percent)
{
    if (!Connected() || !std::isfinite(percent) || percent <= 0)
        return;
    // FZoom is kept so that Zoom() returns 150 exactly, not 1.5 read back from the view and
    // multiplied.
    FZoom = percent;
    // At zoom factor 1 the view shows the page as large as on paper at the screen's dpi.
    FView->setZoomFactor(percent / 100);
}

void TfrPreview::FitPage()
{
    if (!Connected())
        return;
    FView->fitInView();
}

void TfrPreview::FitWidth()
{
    if (!Connected())
        return;
    FView->fitToWidth();
}

QFileDialog* TfrPreview::OpenDialog()
{
    // Made on first use with the preview as parent, so it goes with the widget. The same dialog is
    // reused on every call.
    if (!FOpenDialog) {
        FOpenDialog = new QFileDialog(this, QStringLiteral("Abrir relatório"), QString(), FrpFilter);
        FOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        FOpenDialog->setFileMode(QFileDialog::ExistingFile);
        FOpenDialog->setDefaultSuffix(QStringLiteral("frp"));
    }
    return FOpenDialog;
}

QFileDialog* TfrPreview::SaveDialog()
{
    if (!FSaveDialog) {
        FSaveDialog = new QFileDialog(this, QStringLiteral("Salvar relatório"), QString(), FrpFilter);
        FSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
        FSaveDialog->setFileMode(QFileDialog::AnyFile);
        FSaveDialog->setDefaultSuffix(QStringLiteral("frp"));
    }
    return FSaveDialog;
}

QString TfrPreview::AskFile(QFileDialog& dialog)
{
    // A set hook answers in place of the dialog, which then never shows; an empty answer means
    // cancelled.
    if (FileDialogHook())
        return FileDialogHook()(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing was selected, which callers take as a cancel.
    return dialog.selectedFiles().value(0);
}

void TfrPreview::LoadFromFile()
{
    if (!Connected())
        return;
    const QString path = AskFile(*OpenDialog());
    if (!path.isEmpty())
        Open(path);
}

void TfrPreview::SaveToFile()
{
    if (!Connected())
        return;
    const QString path = AskFile(*SaveDialog());
    if (!path.isEmpty())
        Save(path);
}

bool TfrPreview::Open(const QString& path)
{
    if (!Connected())
        return false;
    TfrPreparedReport pages;
    QString message;
    // The file is read into a local report first, so on failure FPages and the view stay as they
    // were.
    if (!LoadPreparedReport(path, pages, &message)) {
        ShowMessageBox({TMsgDlgType::mtError, TApplication::Title(), message});
        return false;
    }
    FPages = pages;
    ShowPages();
    return true;
}

bool TfrPreview::Save(const QString& path)
{
    if (!Connected())
        return false;
    QString message;
    if (!SavePreparedReport(path, FPages, &message)) {
        ShowMessageBox({TMsgDlgType::mtError, TApplication::Title(), message});
        return false;
    }
    return true;
}

void TfrPreview::Print()
{
    // With no printer installed, or no pages, the command does nothing and shows nothing.
    if (!Connected() || FPages.IsEmpty() || InstalledPrinters().isEmpty())
        return;
    RunProtected([this] {
        TPrintDialog dialog(this);
        dialog.SetPageRange(1, FPages.Count());
        if (!dialog.Execute(window()))
            return;
        QString pages;
        // Any range other than page numbers leaves the list empty, which stands for all pages, as
        // it does in TfrReport::PrintPreparedReport.
        if (dialog.PrintRange() == TPrintRange::prPageNums)
            pages = QStringLiteral("%1-%2").arg(dialog.FromPage()).arg(dialog.ToPage());
        // It prints the pages shown, FPages, which may have come from a file rather than from the
        // report's own preparation.
        PrintPreparedPages(Printer(), FPages, ParsePageList(pages, FPages.Count()), dialog.Copies(), FReport, window());
    });
}

void TfrPreview::SetFileDialogHook(TFileDialogHook hook)
{
    FileDialogHook() = std::move(hook);
}
