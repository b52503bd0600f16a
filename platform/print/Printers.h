#pragma once
// The program-wide printer and the print and printer set-up dialogs. Every dialog opens
// with the current printer and a printer chosen in any of them stays current for every
// later dialog and print. With no printer installed the dialogs do not open: they raise
// EPrinter::NoDefaultPrinter(). The printers are looked up (print support loaded, the print
// server asked) only once something uses them, never while a window is being built.

#include "PageChoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// The one printer of the program. Printing code takes its page settings from what it
// prints; the dialogs choose which printer it is.
QPrinter& Printer();

// Names of the installed printers (QPrinterInfo, or the services' list when one is set);
// none when the print server does not answer within a few seconds.
QStringList InstalledPrinters();
bool PrinterInstalled(const QString& name); // letter case ignored
// Makes the installed printer of that name current; false (and nothing changes) when
// no printer of that name is installed.
bool SelectPrinter(const QString& name);
// The name of the current printer: the last one chosen or selected, else the system's.
QString CurrentPrinterName();

// Asks for the installed printer of that name to become current, as SelectPrinter does,
// but only when the printers are next used (the printer, its list, a dialog, or
// UsePrinters): a report template's loading asks this. The last request wins; an explicit
// choice made after it wins over it.
void SelectPrinterWhenUsed(const QString& name);
// Carries out a pending SelectPrinterWhenUsed now; nothing when none is pending.
void UsePrinters();

// The job options that the print dialog left on the printer for the print server, as
// name, value, name, value, ... A print job takes what it keeps of them (PrintJob.h).
QStringList DialogJobOptions(QPrinter& printer);
void SetDialogJobOptions(QPrinter& printer, const QStringList& options);

// The print dialog: printer and number of copies; no collation, no print to file, no
// reverse order, no printing on both sides, and no choice of pages unless SetPageRange
// offers one: then "from ... to" and the page set (all, odd, even), which the program
// honours itself. A choice that holds no page is refused with a message, and the dialog
// stays open. No choice of the dialog reaches the print server as a page selection, since
// the program already repeats pages for copies. The dialog lists the installed printers
// (InstalledPrinters) and opens on the current one.
class TPrintDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrintDialog(QObject* owner = nullptr);

    // Modal; true when confirmed. The chosen printer becomes the current one.
    bool Execute(QWidget* parent = nullptr);

    int Copies() const { return FCopies; }
    void SetCopies(int copies) { FCopies = copies < 1 ? 1 : copies; }

    void SetPageRange(int minPage, int maxPage); // lets the user choose pages minPage..maxPage
    TPrintRange PrintRange() const { return FPrintRange; }
    int FromPage() const { return FFromPage; }
    int ToPage() const { return FToPage; }
    TPageSet PageSet() const { return FPageSet; }
    // Whether the page (1-based) is among the chosen ones: in the range and the page set.
    bool PrintsPage(int page) const;

private:
    QWidget* DialogParent(QWidget* parent) const;
    void TakeChoice(bool ranged, int fromPage, int toPage, TPageSet pageSet);

    int FCopies = 1;
    bool FPageRangeEnabled = false;
    int FMinPage = 1;
    int FMaxPage = 1;
    TPrintRange FPrintRange = TPrintRange::prAllPages;
    int FFromPage = 1;
    int FToPage = 1;
    TPageSet FPageSet = TPageSet::psAllPages;
};

// The printer set-up dialog: which printer, and its paper settings.
class TPrinterSetupDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(QObject* owner = nullptr);

    // Modal; true when confirmed. The chosen printer becomes the current one.
    bool Execute(QWidget* parent = nullptr);
};
