#pragma once
// The program-wide printer and the print and printer set-up dialogs. Every dialog opens
// with the current printer and a printer chosen in any of them stays current for every
// later dialog and print. With no printer installed the dialogs do not open: they raise
// EPrinter::NoDefaultPrinter().

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

// The one printer of the program. Printing code takes its page settings from what it
// prints; the dialogs choose which printer it is.
QPrinter& Printer();

// Names of the installed printers (QPrinterInfo), or what a test hook says.
QStringList InstalledPrinters();
bool PrinterInstalled(const QString& name); // letter case ignored
// Makes the installed printer of that name current; false (and nothing changes) when
// no printer of that name is installed.
bool SelectPrinter(const QString& name);
// The name of the current printer: the last one chosen or selected, else the system's.
QString CurrentPrinterName();

enum class TPrintRange { prAllPages, prPageNums };

// What a dialog asks and, once confirmed, what the user chose.
struct TPrintDialogRequest {
    enum TKind { pdPrint, pdPrinterSetup };
    TKind Kind = pdPrint;
    QString PrinterName; // in: the current printer; out: the chosen one
    int Copies = 1;      // print dialog: in and out
    bool PageRangeEnabled = false;
    int MinPage = 1;
    int MaxPage = 1;
    TPrintRange PrintRange = TPrintRange::prAllPages; // out
    int FromPage = 1;                                 // out
    int ToPage = 1;                                   // out
};

// Test seams. A dialog hook answers in place of the real dialog (true = confirmed); an
// installed-printers hook stands for the system's list. Empty hooks restore the real ones.
using TPrintDialogHook = std::function<bool(TPrintDialogRequest&)>;
void SetPrintDialogHook(TPrintDialogHook hook);
using TInstalledPrintersHook = std::function<QStringList()>;
void SetInstalledPrintersHook(TInstalledPrintersHook hook);

// The print dialog: printer and number of copies; no collation, no print to file, and
// no page range unless SetPageRange offers one.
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

private:
    QWidget* DialogParent(QWidget* parent) const;

    int FCopies = 1;
    bool FPageRangeEnabled = false;
    int FMinPage = 1;
    int FMaxPage = 1;
    TPrintRange FPrintRange = TPrintRange::prAllPages;
    int FFromPage = 1;
    int FToPage = 1;
};

// The printer set-up dialog: which printer, and its paper settings.
class TPrinterSetupDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(QObject* owner = nullptr);

    // Modal; true when confirmed. The chosen printer becomes the current one.
    bool Execute(QWidget* parent = nullptr);
};
