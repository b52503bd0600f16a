#pragma once
// The report component: holds a template, prepares it into pages over the program's
// in-memory tables, prints the prepared pages and shows them in a preview control.
//
// Declaring a template in code:
//     auto* page = frReport1->AddPage();                       // A4, margins 36
//     page->AddBand(TfrBandType::btReportTitle, "ReportTitle1", 36, 652);
//     page->AddBand(TfrBandType::btMasterData, "MasterData1", 704, 14)->DataSet = "frDBDataSet1";
//     page->AddBand(TfrBandType::btPageFooter, "PageFooter1", 1018, 16);
//     auto* memo = page->AddMemo("Memo12", 40, 704, 552, 14);
//     memo->SetExpression("[dtDados.\"Descricao\"]");
//     frReport1->SetPrinterName("Win2PDF");                   // selected when installed
//     frReport1->OnBeginDoc = [this] { frReport1BeginDoc(frReport1); };

#include "PreparedReport.h"
#include "ReportDataLink.h"
#include "ReportDate.h"
#include "ReportPrint.h"
#include "ReportProgress.h"
#include "ReportTemplate.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TfrPreview;

class TfrReport : public QObject {
    Q_OBJECT
public:
    explicit TfrReport(QObject* owner = nullptr);
    ~TfrReport() override;

    // The template.
    TfrPage* AddPage();
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TfrPage* Page(int index) const;
    // On the first page: the first object of that name, letter case ignored, or nullptr.
    TfrView* FindObject(const QString& name) const;
    TfrMemoView* FindMemo(const QString& name) const;

    // The printer the template was laid out on. Setting it (the template's loading) makes
    // that printer current when one of that name is installed; otherwise nothing changes.
    // The printers are looked up only when first used (a preparation, a print, a dialog).
    QString PrinterName() const { return FPrinterName; }
    void SetPrinterName(const QString& name);

    // Report start: runs at the start of every preparation, after the date that [DATE]
    // shows is fixed and before any band is built. May throw; the preparation stops.
    std::function<void()> OnBeginDoc;

    // The preview control that ShowReport shows the pages in.
    TfrPreview* Preview() const;
    void SetPreview(TfrPreview* preview);

    // Builds the pages anew: OnBeginDoc first, then the bands, while a progress window
    // with a cancel button shows. False when cancelled: the pages finished until then stay.
    // Errors (of OnBeginDoc, an unknown data set or field) propagate; no pages then.
    bool PrepareReport();
    const TfrPreparedReport& PreparedPages() const { return FPrepared; }
    QDate ReportDate() const { return FDate; }

    // Prints the prepared pages on the current printer (Printer()), on the paper of the
    // report's page: pages "1,3-5" (1-based; empty for all), each page copies times
    // before the next (below 1: once). False when there was nothing to print or the
    // progress window was cancelled. Raises EPrinter when the printer cannot start.
    bool PrintPreparedReport(const QString& pages, int copies);

    // Prepares again and hands the pages to Preview (or to a window of its own when no
    // preview is set). A failure while preparing shows in a message box and leaves no pages.
    void ShowReport();

private:
    QWidget* ParentWidget() const;

    std::vector<std::unique_ptr<TfrPage>> FPages;
    TfrPreparedReport FPrepared;
    QDate FDate;
    QString FPrinterName;
    QPointer<TfrPreview> FPreview;
};
