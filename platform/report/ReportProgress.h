#pragma once
// The progress window of a report's preparation or printing, with its cancel button.

#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QProgressDialog;
class QWidget;

// What the progress window is showing; a test hook receives it at every step.
struct TfrProgress {
    enum TStage { psPreparing, psPrinting };
    TStage Stage = psPreparing;
    const QObject* Report = nullptr; // the report component, when there is one
    int Page = 0;                    // 1-based page being built or printed
    int Step = 0;                    // steps done so far in this run
    int Total = 0;                   // printing: sheets to send; preparing: 0 (unknown)
};
// Returns false to cancel, as the progress window's cancel button does.
using TfrProgressHook = std::function<bool(const TfrProgress&)>;

// Test seam: answers every progress window in place of the user; empty restores the window.
void SetReportProgressHook(TfrProgressHook hook);

// The progress window of one preparation or print. It shows at the first step; with a
// test hook set the hook answers every step and no window shows. The dialog belongs to
// its parent window; this object only ends it with the run, and a parent freed during
// a step takes the dialog with it and cancels the run.
class TfrProgressWindow {
public:
    TfrProgressWindow(TfrProgress::TStage stage, const QObject* report, int total, QWidget* parent);
    ~TfrProgressWindow();
    TfrProgressWindow(const TfrProgressWindow&) = delete;
    TfrProgressWindow& operator=(const TfrProgressWindow&) = delete;

    // False once the user (or the hook) has cancelled.
    bool Step(int page, int step);

private:
    TfrProgress::TStage FStage;
    const QObject* FReport;
    int FTotal;
    QPointer<QWidget> FParent;
    QPointer<QProgressDialog> FDialog;
    bool FShown = false;
};
