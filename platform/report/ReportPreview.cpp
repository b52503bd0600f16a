#include "ReportPreview.h"

#include "ErrorPresentation.h"
#include "Cursor.h"
#include "FileDialog.h"
#include "FrpFile.h"
#include "PrintServer.h"
#include "Printers.h"
#include "QtInternals.h"
#include "ReportPainter.h"
#include "ReportPrint.h"
#include "Services.h"

#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString FrpFilter = QStringLiteral("Relatórios preparados (*.frp)");
const QString FrpExtension = QStringLiteral("frp");

// Pixels kept clear round a fitted page, as QGraphicsView::fitInView keeps them.
constexpr int FitMargin = 2;

// The scene rectangle of a page (1-based) with the shadow round it; the view lays its
// pages out top to bottom.
QRectF PageItemRect(const QGraphicsView& view, int page)
{
    QList<QRectF> pages;
    for (const QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem())
            pages.append(item->sceneBoundingRect());
    std::sort(pages.begin(), pages.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    return pages.value(std::clamp(page, 1, static_cast<int>(std::max<qsizetype>(pages.size(), 1))) - 1);
}

// The preview's own page device. Qt asks the print server for the default printer for every
// printer it makes: one that never answers must not hold the window for minutes.
std::unique_ptr<QPrinter> PagePrinter()
{
    PrintServerAnswers();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

} // namespace

TfrPreview::TfrPreview(QWidget* parent) : QWidget(parent), FPrinter(PagePrinter())
{
    // The preview's own page device: it never prints, so it needs no printer of the system.
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setFullPage(true);
    FPrinter->setPageLayout(PageLayoutOf(TfrPreparedPage()));

    FView = new QPrintPreviewWidget(FPrinter.get(), this);
    FView->setObjectName(QStringLiteral("PreviewWidget"));
    FView->setViewMode(QPrintPreviewWidget::SinglePageView);
    FView->setZoomFactor(1.0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
    connect(FView, &QPrintPreviewWidget::paintRequested, this, &TfrPreview::PaintPages);
}

TfrPreview::~TfrPreview()
{
    // The view draws on FPrinter: it goes first, not later with the other children.
    delete FView;
    FView = nullptr;
}

void TfrPreview::Connect(QObject* report, const TfrPreparedReport& pages)
{
    FReport = report;
    FPages = pages;
    ShowPages();
    FZoom = 100;
    FView->setZoomFactor(1.0);
}

void TfrPreview::ShowPages()
{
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
    FZoom = percent;
    // At zoom factor 1 the view shows the page as large as on paper at the screen's dpi.
    FView->setZoomFactor(percent / 100);
}

void TfrPreview::FitPage()
{
    if (!Connected())
        return;
    // Worked out here: the view's own fit does nothing while the page is already
    // visible, and takes the scroll bars of the zoom it starts from.
    QGraphicsView* view = PrintPreviewView(*FView);
    if (!view || !view->scene())
        return;
    const QRectF page = PageItemRect(*view, FView->currentPage());
    const QRectF scene = view->sceneRect();
    if (page.isEmpty() || scene.isEmpty())
        return;
    const int bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const QSizeF room = QSizeF(view->maximumViewportSize()) - QSizeF(2 * FitMargin, 2 * FitMargin);
    const auto scaleIn = [&](const QSizeF& size) {
        return std::min(size.width() / page.width(), size.height() / page.height());
    };
    // The scroll bars that the scene at that scale needs take their room first.
    double scale = scaleIn(room);
    QSizeF left = room;
    if (scene.height() * scale > room.height() + 2 * FitMargin)
        left.rwidth() -= bar;
    if (scene.width() * scale > room.width() + 2 * FitMargin)
        left.rheight() -= bar;
    scale = scaleIn(left);
    if (!(scale > 0))
        return;
    // The view scales the printer's pixels; the zoom counts in the screen's.
    const double factor = scale * FPrinter->logicalDpiY() / FView->logicalDpiY();
    SetZoom(factor * 100);
    view->centerOn(page.center());
}

void TfrPreview::FitWidth()
{
    if (!Connected())
        return;
    FView->fitToWidth();
}

QFileDialog* TfrPreview::OpenDialog()
{
    if (!FOpenDialog) {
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
    QString message;
    bool loaded = false;
    {
        // Reading a large file and laying out its pages take a while.
        THourglass hourglass;
        TfrPreparedReport pages;
        loaded = LoadPreparedReport(path, pages, &message);
        if (loaded) {
            FPages = std::move(pages);
            ShowPages();
        }
    }
    if (!loaded)
        ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), message});
    return loaded;
}

bool TfrPreview::Save(const QString& path)
{
    if (!Connected())
        return false;
    QString message;
    bool saved = false;
    {
        THourglass hourglass;
        saved = SavePreparedReport(path, FPages, &message);
    }
    if (!saved) {
        ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), message});
        return false;
    }
    return true;
}

void TfrPreview::Print()
{
    if (!Connected() || FPages.IsEmpty() || InstalledPrinters().isEmpty())
        return;
    RunProtected([this] {
        TPrintDialog dialog(this);
        dialog.SetPageRange(1, FPages.Count());
        if (!dialog.Execute(window()))
            return;
        QVector<int> pages;
        for (int index = 0; index < FPages.Count(); ++index)
            if (dialog.PrintsPage(index + 1))
                pages.append(index);
        PrintPreparedPages(Printer(), FPages, pages, dialog.Copies(), FReport, window());
    });
}
