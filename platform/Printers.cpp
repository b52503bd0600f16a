/*
 * Keeps one shared printer for the program, and the dialogs that choose it. The QPrinter is made
 * on first use and freed by a post routine of the application. The chosen printer's name is kept
 * apart from it, and a name asked for in advance is selected at the next call that goes through
 * UsePrinters. Two hooks can stand in for the system's printer list and for both dialogs.
 * TPrintDialog records copies, page range and odd or even pages, leaves the printer at one copy
 * and all pages, and PrintsPage then filters page numbers by that record.
 */
#include "Printers.h"

#include "Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QPrinter*& PrinterInstance()
{
    // Null until Printer() first needs it, and null again after DestroyPrinter.
    static QPrinter* printer = nullptr;
    return printer;
}

// The printer lives until the application object goes, not until static destruction,
// when the print support it needs is already gone.
void DestroyPrinter()
{
    delete PrinterInstance();
    PrinterInstance() = nullptr;
}

// The printer a dialog or a template chose, by name. The system may not know it (a
// test's printer), so it is kept here and not only in the QPrinter.
QString& ChosenPrinter()
{
    static QString name;
    return name;
}

// The printer a template asked for, not yet looked up.
QString& PendingPrinter()
{
    static QString name;
    return name;
}

int& Lookups()
{
    // Counts printer creations, each InstalledPrinters call and each query of the system's default
    // name; PrinterLookups returns it.
    static int count = 0;
    return count;
}

TPrintDialogHook& DialogHook()
{
    static TPrintDialogHook hook;
    return hook;
}

TInstalledPrintersHook& PrintersHook()
{
    static TInstalledPrintersHook hook;
    return hook;
}

QWidget* ParentFor(QWidget* parent, const QObject* owner)
{
    if (parent)
        return parent;
    if (auto* widget = qobject_cast<QWidget*>(owner ? owner->parent() : nullptr))
        return widget;
    // Takes the explicit parent first, then the owner's parent when that is a widget, then the
    // active window, which may be null.
    return QApplication::activeWindow();
}

void CheckPrinterInstalled()
{
    // Thrown before any dialog appears when the list, from the hook or from the system, is empty.
    if (InstalledPrinters().isEmpty())
        throw EPrinter::NoDefaultPrinter();
}

// Where Qt's Unix print dialog leaves the job options that go to CUPS with the job (a
// private property key of QtPrintSupport's CUPS support): "name", "value", ...
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Takes the page selections out of the printer's CUPS options: CUPS would pick sheets out
// of the pages that the program has already repeated for the copies. Returns the page set
// that was chosen.
TPageSet TakeCupsPageSelection(QPrinter& printer)
{
    TPageSet pageSet = TPageSet::psAllPages;
    QPrintEngine* engine = printer.printEngine();
    const QStringList options = engine ? engine->property(CupsOptionsKey).toStringList() : QStringList();
    QStringList kept;
    // The options are name/value pairs: "page-set" is read and removed, "page-ranges" is removed,
    // and every other pair is kept. A page-set value other than odd or even leaves all pages.
    for (int i = 0; i + 1 < options.size(); i += 2) {
        const QString& name = options.at(i);
        const QString& value = options.at(i + 1);
        if (name == QLatin1String("page-set")) {
            if (value == QLatin1String("odd"))
                pageSet = TPageSet::psOddPages;
            else if (value == QLatin1String("even"))
                pageSet = TPageSet::psEvenPages;
        } else if (name != QLatin1String("page-ranges")) {
            kept << name << value;
        }
    }
    // Written back only when something was taken out; the options can only be non-empty when there
    // is an engine.
    if (kept.size() != options.size())
        engine->setProperty(CupsOptionsKey, kept);
    // Qt's own page ranges are cleared as well.
    printer.setPageRanges(QPageRanges());
    return pageSet;
}

// Qt's print dialog shows its page choices whenever the printer is a CUPS one, whatever
// its options say, and shows them anew every time it opens: they are hidden once it shows.
class TQtPrintDialog : public QPrintDialog {
public:
    TQtPrintDialog(QPrinter* printer, QWidget* parent, bool pageRange) : QPrintDialog(printer, parent), FPageRange(pageRange)
    {
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        // With a page range: "from ... to" and the page set, which the program honours;
        // never the free page list, the current page or the selection.
        const char* const neverOffered[] = {"pagesRadioButton", "pagesLineEdit", "printCurrentPage", "printSelection"};
        const char* const rangeChoices[] = {"gbPrintRange", "printRange", "from", "to", "pageSetCombo", "pageSetLabel"};
        for (const char* name : neverOffered)
            Hide(name);
        if (FPageRange)
            return;
        for (const char* name : rangeChoices)
            Hide(name);
        // With the range choices hidden, "all pages" is selected so that no hidden range stays in
        // effect.
        if (auto* printAll = findChild<QAbstractButton*>(QStringLiteral("printAll")))
            printAll->setChecked(true);
    }

private:
    void Hide(const char* name)
    {
        // Found by object name among the dialog's child widgets; a name that is not found is
        // skipped.
        if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
            widget->setVisible(false);
            widget->setEnabled(false);
        }
    }

    bool FPageRange;
};

} // namespace

QPrinter& Printer()
{
    UsePrinters();
    if (!PrinterInstance()) {
        ++Lookups();
        // Made once, at one copy and uncollated; the post routine is registered only along with
        // this creation.
        PrinterInstance() = new QPrinter(QPrinter::HighResolution);
        PrinterInstance()->setCopyCount(1);
        PrinterInstance()->setCollateCopies(false);
        qAddPostRoutine(DestroyPrinter);
    }
    return *PrinterInstance();
}

QStringList InstalledPrinters()
{
    UsePrinters();
    ++Lookups();
    if (PrintersHook())
        return PrintersHook()();
    return QPrinterInfo::availablePrinterNames();
}

bool PrinterInstalled(const QString& name)
{
    const QStringList names = InstalledPrinters();
    // Compared case-insensitively, as in SelectPrinter.
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& installed) { return installed.compare(name, Qt::CaseInsensitive) == 0; });
}

bool SelectPrinter(const QString& name)
{
    UsePrinters();
    if (name.isEmpty())
        return false;
    // The listed spelling is stored, so asking for "laser" selects "Laser" when the system lists
    // it that way. The native format sends the output to that printer rather than to PDF.
    for (const QString& installed : InstalledPrinters()) {
        if (installed.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QPrinter& printer = Printer();
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(installed);
        ChosenPrinter() = installed;
        return true;
    }
    return false;
}

QString CurrentPrinterName()
{
    UsePrinters();
    if (!ChosenPrinter().isEmpty())
        return ChosenPrinter();
    // After the chosen name comes the printer's own name, and only then the system default.
    const QString name = Printer().printerName();
    if (!name.isEmpty())
        return name;
    ++Lookups();
    return QPrinterInfo::defaultPrinterName();
}

void SelectPrinterWhenUsed(const QString& name)
{
    // Only stored here: a later name replaces it, and the next UsePrinters call selects it.
    PendingPrinter() = name;
}

void UsePrinters()
{
    if (PendingPrinter().isEmpty())
        return;
    // Cleared before selecting, because SelectPrinter calls UsePrinters and Printer again, which
    // then find nothing pending and do not recurse. A name that is not installed is dropped.
    const QString name = std::exchange(PendingPrinter(), QString());
    SelectPrinter(name);
}

int PrinterLookups()
{
    return Lookups();
}

void SetPrintDialogHook(TPrintDialogHook hook)
{
    DialogHook() = std::move(hook);
}

void SetInstalledPrintersHook(TInstalledPrintersHook hook)
{
    PrintersHook() = std::move(hook);
}

TPrintDialog::TPrintDialog(QObject* owner) : QObject(owner) {}

void TPrintDialog::SetPageRange(int minPage, int maxPage)
{
    FPageRangeEnabled = true;
    // Pages start at 1, and the maximum is never below the minimum: (0, -5) becomes 1 to 1.
    FMinPage = std::max(1, minPage);
    FMaxPage = std::max(FMinPage, maxPage);
}

QWidget* TPrintDialog::DialogParent(QWidget* parent) const
{
    return ParentFor(parent, this);
}

bool TPrintDialog::Execute(QWidget* parent)
{
    CheckPrinterInstalled();
    // Reset on every run, so a cancelled dialog leaves all pages, the full range and every page
    // set.
    FPrintRange = TPrintRange::prAllPages;
    FFromPage = FMinPage;
    FToPage = FMaxPage;
    FPageSet = TPageSet::psAllPages;

    if (DialogHook()) {
        TPrintDialogRequest request;
        request.Kind = TPrintDialogRequest::pdPrint;
        request.PrinterName = CurrentPrinterName();
        request.Copies = FCopies;
        request.PageRangeEnabled = FPageRangeEnabled;
        request.MinPage = FMinPage;
        request.MaxPage = FMaxPage;
        request.FromPage = FMinPage;
        request.ToPage = FMaxPage;
        // The hook edits the request; false means cancelled, and the reset values stay.
        if (!DialogHook()(request))
            return false;
        if (request.PrinterName.compare(CurrentPrinterName(), Qt::CaseInsensitive) != 0)
            SelectPrinter(request.PrinterName);
        FCopies = std::max(1, request.Copies);
        if (FPageRangeEnabled && request.PrintRange == TPrintRange::prPageNums) {
            FPrintRange = TPrintRange::prPageNums;
            FFromPage = std::clamp(request.FromPage, FMinPage, FMaxPage);
            // From is clamped into the range first, then to into from..max: with pages 1 to 10,
            // from 12 and to 3 give 10 and 10.
            FToPage = std::clamp(request.ToPage, FFromPage, FMaxPage);
        }
        if (FPageRangeEnabled)
            FPageSet = request.PageSet;
        return true;
    }

    QPrinter& printer = Printer();
    // The Qt dialog opens on the remembered printer, which an earlier run may have chosen.
    if (!ChosenPrinter().isEmpty() && printer.printerName() != ChosenPrinter())
        printer.setPrinterName(ChosenPrinter());
    printer.setCopyCount(FCopies);
    printer.setCollateCopies(false);
    // Clears choices left by an earlier run before the dialog opens; the returned set is not
    // needed here.
    TakeCupsPageSelection(printer);
    TQtPrintDialog dialog(&printer, DialogParent(parent), FPageRangeEnabled);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (FPageRangeEnabled)
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    dialog.setMinMax(FMinPage, FMaxPage);
    dialog.setFromTo(FMinPage, FMaxPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Taken out whether or not the dialog was confirmed, so a cancelled choice does not stay in
    // the printer's options.
    const TPageSet pageSet = TakeCupsPageSelection(printer);
    if (confirmed) {
        // Copies are read back from the printer the dialog edited, with a minimum of 1.
        FCopies = std::max(1, printer.copyCount());
        if (FPageRangeEnabled && dialog.printRange() == QAbstractPrintDialog::PageRange) {
            FPrintRange = TPrintRange::prPageNums;
            FFromPage = std::clamp(dialog.fromPage(), FMinPage, FMaxPage);
            FToPage = std::clamp(dialog.toPage(), FFromPage, FMaxPage);
        }
        if (FPageRangeEnabled)
            FPageSet = pageSet;
        if (!printer.printerName().isEmpty())
            ChosenPrinter() = printer.printerName();
    }
    // The reports repeat their pages themselves: the printer must not multiply them again.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return confirmed;
}

// Odd and even go by page number: the range 3 to 8 with odd pages prints 3, 5 and 7.
bool TPrintDialog::PrintsPage(int page) const
{
    if (FPrintRange == TPrintRange::prPageNums && (page < FFromPage || page > FToPage))
        return false;
    switch (FPageSet) {
    case TPageSet::psOddPages:
        return page % 2 == 1;
    case TPageSet::psEvenPages:
        return page % 2 == 0;
    case TPageSet::psAllPages:
        break;
    }
    return true;
}

TPrinterSetupDialog::TPrinterSetupDialog(QObject* owner) : QObject(owner) {}

bool TPrinterSetupDialog::Execute(QWidget* parent)
{
    CheckPrinterInstalled();

    if (DialogHook()) {
        TPrintDialogRequest request;
        request.Kind = TPrintDialogRequest::pdPrinterSetup;
        request.PrinterName = CurrentPrinterName();
        if (!DialogHook()(request))
            return false;
        if (request.PrinterName.compare(CurrentPrinterName(), Qt::CaseInsensitive) != 0)
            SelectPrinter(request.PrinterName);
        return true;
    }

    // Qt has no dialog that only chooses the printer: a list of the printers, and the
    // printer's own paper settings behind "Propriedades...".
    QDialog dialog(ParentFor(parent, this));
    dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
    auto* printers = new QComboBox(&dialog);
    printers->addItems(InstalledPrinters());
    // MatchFixedString compares case-insensitively, so the current printer is found whatever the
    // case of its name.
    const int current = printers->findText(CurrentPrinterName(), Qt::MatchFixedString);
    if (current >= 0)
        printers->setCurrentIndex(current);
    auto* properties = new QPushButton(QStringLiteral("Propriedades..."), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impressora:"), printers);
    form->addRow(QString(), properties);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // A separate printer holds the page settings being edited, so they reach the shared printer
    // only when this dialog is confirmed.
    QPrinter settings(QPrinter::HighResolution);
    settings.setPageLayout(Printer().pageLayout());
    bool settingsEdited = false;
    QObject::connect(properties, &QPushButton::clicked, &dialog, [&] {
        // The settings follow the printer chosen in the list at the moment the button is pressed.
        settings.setPrinterName(printers->currentText());
        QPageSetupDialog pageSetup(&settings, &dialog);
        if (pageSetup.exec() == QDialog::Accepted)
            settingsEdited = true;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    SelectPrinter(printers->currentText());
    // Applied only when the properties dialog was accepted at least once; otherwise the shared
    // printer's page layout stays as it was.
    if (settingsEdited)
        Printer().setPageLayout(settings.pageLayout());
    return true;
}
