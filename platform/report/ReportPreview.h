#pragma once
// The preview control: shows a report's prepared pages, zooms and fits them, opens and
// saves prepared-report files (".frp") and prints them. A report connects itself when it
// is shown here (TfrReport::ShowReport with this control as its Preview); until then
// every command does nothing. The control knows the report only as the component the
// pages came from: it needs the pages, their file and their printing, not the engine.

#include "PreparedReport.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class TfrPageView;

class TfrPreview : public QWidget {
    Q_OBJECT
public:
    explicit TfrPreview(QWidget* parent = nullptr);
    ~TfrPreview() override;

    // Shows the pages of a report, at 100 per cent; called by the report.
    void Connect(QObject* report, const TfrPreparedReport& pages);
    bool Connected() const { return !FReport.isNull(); }
    QObject* Report() const { return FReport; }
    const TfrPreparedReport& Pages() const { return FPages; }
    int PageCount() const { return FPages.Count(); }

    // Zoom in per cent of the page's natural size (100: as large as on paper).
    double Zoom() const;
    void SetZoom(double percent);
    void FitPage();  // a whole page in the view
    void FitWidth(); // the page's width across the view

    // Through the control's own dialogs.
    void LoadFromFile();
    void SaveToFile();
    void Print();

    // Without dialogs. Open shows the file's pages in place of the current ones, or
    // reports why it cannot in a message box and keeps what is shown. Both return
    // whether they did it.
    bool Open(const QString& path);
    bool Save(const QString& path);

    // The view the pages show in.
    TfrPageView* PageView() const { return FView; }
    QFileDialog* OpenDialog();
    QFileDialog* SaveDialog();

private:
    void ShowPages();
    QString AskFile(QFileDialog& dialog);

    TfrPageView* FView = nullptr;
    QPointer<QObject> FReport;
    TfrPreparedReport FPages;
    double FZoom = 100;
    QFileDialog* FOpenDialog = nullptr;
    QFileDialog* FSaveDialog = nullptr;
};
