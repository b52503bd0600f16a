#pragma once
// The tests' answers to the platform's services (Services.h): message boxes caught, file
// dialogs answered, the shell's requests recorded. Each takes the place of the final call
// only, so everything before it runs as for the user; an empty answer puts the real call
// back. The common main restores every service after each test, so a test sets the ones
// it needs and leaves them set.

#include "ErrorPresentation.h"
#include "PageChoice.h"
#include "Services.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

// What a message box built by the platform would show.
void CatchMessageBoxes(std::function<void(const TMessageBoxRequest&)> caught);
// The name chosen in an open or save dialog, empty to cancel it.
void AnswerFileDialogs(std::function<QString(QFileDialog&)> answer);
// The links opened and the programs started, as the platform asked for them.
void CatchOpenUrl(std::function<void(const QString& url)> caught);
void CatchStartProgram(std::function<void(const QString& program, const QString& folder)> caught);
// The refused edits' beeps.
void CatchBeeps(std::function<void()> caught);
// The folder the program runs from, without the separator, as Qt gives it.
void PlaceProgram(std::function<QString()> folder);
// The printers the system has installed.
void InstallPrinters(std::function<QStringList()> printers);

// What a print or printer set-up dialog shows when it comes up, read off the real dialog,
// and the user's answer in it.
struct TPrintDialogAnswer {
    enum TKind { pdPrint, pdPrinterSetup };
    TKind Kind = pdPrint;
    QString PrinterName; // the one it opens on; answer: the one chosen
    int Copies = 1;
    bool PageRangeEnabled = false; // "from ... to" offered
    int MinPage = 1;
    int MaxPage = 1;
    // Answer: the pages, set where the dialog offers them.
    TPrintRange PrintRange = TPrintRange::prAllPages;
    int FromPage = 1;
    int ToPage = 1;
    TPageSet PageSet = TPageSet::psAllPages;
    // Answer: what the print dialog's Properties leave for the print server (name, value,
    // ...), in place of what Qt's dialog leaves; none, Qt's.
    QStringList JobOptions;
};
// The print and printer set-up dialogs answered in their own controls as a user does:
// `answer` sees what the dialog shows and changes what the user changes; true presses its
// Print or OK (a choice the dialog refuses is then cancelled), false cancels it. The paper
// settings behind Properties are cancelled. A printer that prints into a PDF file keeps
// the file, which Qt's dialog, not knowing the test's printers, would forget.
void AnswerPrintDialogs(std::function<bool(TPrintDialogAnswer&)> answer);

// The user's answer at each step of a report's progress (false = cancel).
void AnswerProgress(std::function<bool(const TfrProgress&)> answer);
// Today's date, for the reports' [DATE].
void FixDate(std::function<QDate()> today);
// Each file of artwork the platform reads, read as for the user.
void SeeArtworkReads(std::function<void(const QString& file)> seen);

void RestaurarGanchos();
