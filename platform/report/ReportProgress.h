#pragma once
// The progress window of a report's preparation or printing, with its cancel button.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QObject;
class QProgressDialog;
class QWidget;

// What the progress window is showing; an answer set in the services (Services.h)
// receives it at every step.
struct TfrProgress {
    enum TStage { psPreparing, psPrinting };
    TStage Stage = psPreparing;
    const QObject* Report = nullptr; // the report component, when there is one
    int Page = 0;                    // 1-based page being built or printed
    int Step = 0;                    // steps done so far in this run
    int Total = 0;                   // printing: sheets to send; preparing: 0 (unknown)
};
// The progress window of one preparation or print. It shows at the first step; with a
// progress answer set in the services that answers every step and no window shows. The dialog belongs to
// its parent window; this object only ends it with the run. A parent freed during a
// step ends the dialog once the step is done with it, and cancels the run.
//
// Steps come far faster than a screen can show them: the dialog takes the current page
// and lets events run (its repaint, the cancel button) at most every RepaintInterval.
class TfrProgressWindow {
public:
    static constexpr qint64 RepaintInterval = 50; // ms

    TfrProgressWindow(TfrProgress::TStage stage, const QObject* report, int total, QWidget* parent);
    ~TfrProgressWindow();
    TfrProgressWindow(const TfrProgressWindow&) = delete;
    TfrProgressWindow& operator=(const TfrProgressWindow&) = delete;

    // False once the user (or the hook) has cancelled.
    bool Step(int page, int step);

private:
    void Show();
    void Repaint(int page, int step);

    TfrProgress::TStage FStage;
    const QObject* FReport;
    int FTotal;
    QPointer<QWidget> FParent;
    QPointer<QProgressDialog> FDialog;
    bool FShown = false;
    bool FParentGone = false;
    QElapsedTimer FSinceRepaint;
};
