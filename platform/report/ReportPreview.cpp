/*
 * Carries the preview control's commands. The constructor fills the control with a page view,
 * Connect hands it a report's pages, and every other command does nothing until a report is
 * connected. FPages is the one copy the view paints from, so Connect and Open replace it and then
 * point the view at it again through ShowPages. Zoom is kept in per cent of the page's natural
 * size, and FitPage works out its own scale and passes it through SetZoom. The file dialogs are
 * made on first use and kept for later calls.
 */
#include "ReportPreview.h"

#include "ErrorPresentation.h"
#include "Cursor.h"
#include "FileDialog.h"
#include "FrpFile.h"
#include "Printers.h"
#include "ReportPageView.h"
#include "ReportPrint.h"
#include "Services.h"

#include <QFileDialog>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString FrpFilter = QStringLiteral("Relatórios preparados (*.frp)");
const QString FrpExtension = QStringLiteral("frp");

// Pixels kept clear round a fitted page, as QGraphicsView::fitInView keeps them.
constexpr int FitMargin = 2;

} // namespace

TfrPreview::TfrPreview(QWidget* parent) : QWidget(parent)
{
    FView = new TfrPageView(this);
    FView->setObjectName(QStringLiteral("PageView"));
    FView->SetZoomFactor(1.0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
}

TfrPreview::~TfrPreview()
{
    // The view reads FPages whenever it paints: it goes first, not later with the other
    // children.
    delete FView;
    FView = nullptr;
}

void TfrPreview::Connect(QObject* report, const TfrPreparedReport& pages)
{
    FReport = report;
    FPages = pages;
    ShowPages();
    // The zoom goes back to 100 only after the new pages are shown, whatever it was before.
    FZoom = 100;
    FView->SetZoomFactor(1.0);
}

void TfrPreview::ShowPages()
{
    FView->SetPages(&FPages);
    FView->SetCurrentPage(1);
}

double TfrPreview::Zoom() const
{
    // A fixed zoom is the one set, not the view's float transform read back.
    if (!FView->FitsWidth())
        return FZoom;
    // When fitting the width the view picks its own factor, so it is read back and turned into per
    // cent: a factor of 1.25 reads as 125.
    return FView->ZoomFactor() * 100;
}

void TfrPreview::SetZoom(double percent)
{
    // Non-finite, zero or negative values are ignored, so Zoom keeps returning the last accepted
    // percentage.
    if (!Connected() || !std::isfinite(percent) || percent <= 0)
        return;
    FZoom = percent;
    FView->SetZoomFactor(percent / 100);
}

void TfrPreview::FitPage()
{
    if (!Connected())
        return;
    // Worked out here: the view's own fit takes the scroll bars of the zoom it starts from.
    const QRectF page = FView->PageRect(FView->CurrentPage());
    const QRectF scene = FView->sceneRect();
    if (page.isEmpty() || scene.isEmpty())
        return;
    const int bar = FView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FView);
    // The viewport as large as it is with no scroll bars, less the fit margin on each side.
    const QSizeF room = QSizeF(FView->maximumViewportSize()) - QSizeF(2 * FitMargin, 2 * FitMargin);
    const auto scaleIn = [&](const QSizeF& size) {
        return std::min(size.width() / page.width(), size.height() / page.height());
    };
    // The scroll bars that the scene at that scale needs take their room first.
    double scale = scaleIn(room);
    QSizeF left = room;
    // A scene taller than the view at that scale brings a vertical bar that takes width; a scene
    // that is wider brings a horizontal bar that takes height.
    if (scene.height() * scale > room.height() + 2 * FitMargin)
        left.rwidth() -= bar;
    if (scene.width() * scale > room.width() + 2 * FitMargin)
        left.rheight() -= bar;
    scale = scaleIn(left);
    // Written this way so that a NaN scale is rejected along with zero or negative ones, which
    // come when the bars leave no room.
    if (!(scale > 0))
        return;
    // The view scales the scene's units; the zoom counts in the screen's pixels.
    const double factor = scale * TfrPageView::SceneDpi / FView->logicalDpiY();
    SetZoom(factor * 100);
    // Centering comes after the zoom, since changing the factor moves what the viewport shows.
    FView->centerOn(page.center());
}

void TfrPreview::FitWidth()
{
    if (!Connected())
        return;
    FView->FitToWidth();
}

QFileDialog* TfrPreview::OpenDialog()
{
    if (!FOpenDialog) {
        // Made on the first call with this control as parent, and the same dialog is returned by
        // every later call.
        FOpenDialog = new TFileDialog(this, QFileDialog::AcceptOpen, FrpFilter, FrpExtension);
        FOpenDialog->setWindowTitle(QStringLiteral("Abrir relatório"));
        FOpenDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return FOpenDialog;
}

QFileDialog* TfrPreview::SaveDialog()
{
    if (!FSaveDialog) {
        FSaveDialog = new TFileDialog(this, QFileDialog::AcceptSave, FrpFilter, FrpExtension);
        FSaveDialog->setWindowTitle(QStringLiteral("Salvar relatório"));
        FSaveDialog->setFileMode(QFileDialog::AnyFile);
    }
    return FSaveDialog;
}

QString TfrPreview::AskFile(QFileDialog& dialog)
{
    // Only the first chosen path is taken; with none, value(0) gives an empty string, which the
    // callers treat as cancelled.
    return Services().RunFileDialog(dialog).value(0);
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
    try {
        // Reading a large file and laying out its pages take a while.
        THourglass hourglass;
        // FPages is replaced only when reading succeeds; a throw leaves the pages already shown.
        FPages = ReadPreparedReport(path);
        ShowPages();
    } catch (const EPreparedReportFile& e) {
        ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), QString::fromStdString(e.Message())});
        return false;
    }
    return true;
}

bool TfrPreview::Save(const QString& path)
{
    if (!Connected())
        return false;
    try {
        THourglass hourglass;
        WritePreparedReport(path, FPages);
    } catch (const EPreparedReportFile& e) {
        ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), QString::fromStdString(e.Message())});
        return false;
    }
    return true;
}

void TfrPreview::Print()
{
    // Printing needs pages and at least one installed printer; without either the command returns
    // quietly.
    if (!Connected() || FPages.IsEmpty() || InstalledPrinters().isEmpty())
        return;
    RunProtected([this] {
        TPrintDialog dialog(this);
        dialog.SetPageRange(1, FPages.Count());
        if (!dialog.Execute(window()))
            return;
        QVector<int> pages;
        // The dialog counts pages from 1, while the printing takes 0-based indexes.
        for (int index = 0; index < FPages.Count(); ++index)
            if (dialog.PrintsPage(index + 1))
                pages.append(index);
        PrintPreparedPages(Printer(), FPages, pages, dialog.Copies(), FReport, window());
    });
}
