#include "Report.h"

#include "ErrorPresentation.h"
#include "Printers.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "ReportPrint.h"
#include "ReportProgress.h"
#include "ReportWindow.h"
#include "Services.h"

#include <QApplication>
#include <QWidget>

#include <memory>

TfrReport::TfrReport(QObject* owner) : QObject(owner)
{}

TfrReport::~TfrReport() = default;

TfrPage* TfrReport::AddPage()
{
    FPages.push_back(std::make_unique<TfrPage>());
    return FPages.back().get();
}

TfrPage* TfrReport::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return FPages[static_cast<size_t>(index)].get();
}

TfrView* TfrReport::FindObject(const QString& name) const
{
    return FPages.empty() ? nullptr : FPages.front()->FindObject(name);
}

TfrMemoView* TfrReport::FindMemo(const QString& name) const
{
    TfrView* view = FindObject(name);
    return view && view->Type() == TfrViewType::Memo ? static_cast<TfrMemoView*>(view) : nullptr;
}

void TfrReport::SetPrinterName(const QString& name)
{
    FPrinterName = name;
    // Looked up when the printers are first used, not while the template is built.
    SelectPrinterWhenUsed(name);
}

TfrPreview* TfrReport::Preview() const
{
    return FPreview;
}

void TfrReport::SetPreview(TfrPreview* preview)
{
    FPreview = preview;
}

QWidget* TfrReport::ParentWidget() const
{
    for (QObject* owner = parent(); owner; owner = owner->parent())
        if (auto* widget = qobject_cast<QWidget*>(owner))
            return widget;
    return QApplication::activeWindow();
}

bool TfrReport::PrepareReport()
{
    // The report is laid out for its printer: a template's choice of printer holds from here.
    UsePrinters();
    FPrepared.Clear();
    FDate = Services().CurrentDate();
    if (OnBeginDoc)
        OnBeginDoc();
    TfrProgressWindow progress(TfrProgress::psPreparing, this, 0, ParentWidget());
    return LayOutReport(FPages, *this, FDate, progress, FPrepared);
}

bool TfrReport::PrintPreparedReport(const QString& pages, int copies)
{
    const QVector<int> indexes = ParsePageList(pages, FPrepared.Count());
    if (indexes.isEmpty())
        return false;
    return PrintPreparedPages(Printer(), FPrepared, indexes, copies, this, ParentWidget());
}

void TfrReport::ShowReport()
{
    try {
        PrepareReport();
    } catch (const std::exception& error) {
        // The report's own box, also inside a call from code: the command goes on.
        FPrepared.Clear();
        ShowException(error);
    }
    if (FPreview) {
        FPreview->Connect(this, FPrepared);
        return;
    }
    // No preview control of the caller's: a window of the report's own.
    ShowReportWindow(this, FPrepared, ParentWidget());
}
