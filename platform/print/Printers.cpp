#include "Printers.h"

#include "ErrorPresentation.h"
#include "Errors.h"
#include "PrintServer.h"
#include "QtPrintDialog.h"
#include "Services.h"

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
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QPrinter*& PrinterInstance()
{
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

QWidget* ParentFor(QWidget* parent, const QObject* owner)
{
    if (parent)
        return parent;
    if (auto* widget = qobject_cast<QWidget*>(owner ? owner->parent() : nullptr))
        return widget;
    return QApplication::activeWindow();
}

// The installed printers, looked up once for a dialog; none raises the error.
QStringList InstalledPrintersOrRaise()
{
    QStringList printers = InstalledPrinters();
    if (printers.isEmpty())
        throw EPrinter::NoDefaultPrinter();
    return printers;
}

// Where Qt's Unix print dialog leaves the job options that go to CUPS with the job (a
// private property key of QtPrintSupport's CUPS support): "name", "value", ...
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Takes the page selections out of the printer's CUPS options: CUPS would pick sheets out
// of the pages that the program has already repeated for the copies.
void TakeCupsPageSelection(QPrinter& printer)
{
    const QStringList options = DialogJobOptions(printer);
    QStringList kept;
    for (int i = 0; i + 1 < options.size(); i += 2)
        if (options.at(i) != QLatin1String("page-set") && options.at(i) != QLatin1String("page-ranges"))
            kept << options.at(i) << options.at(i + 1);
    if (kept.size() != options.size())
        SetDialogJobOptions(printer, kept);
    printer.setPageRanges(QPageRanges());
}

} // namespace

QStringList DialogJobOptions(QPrinter& printer)
{
    const QPrintEngine* engine = printer.printEngine();
    return engine ? engine->property(CupsOptionsKey).toStringList() : QStringList();
}

void SetDialogJobOptions(QPrinter& printer, const QStringList& options)
{
    if (QPrintEngine* engine = printer.printEngine())
        engine->setProperty(CupsOptionsKey, options);
}

QPrinter& Printer()
{
    UsePrinters();
    if (!PrinterInstance()) {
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
    if (Services().AvailablePrinterNames)
        return Services().AvailablePrinterNames();
    // A server that never answers would hold Qt's look-up for minutes: none, then.
    if (!PrintServerAnswers())
        return QStringList();
    return QPrinterInfo::availablePrinterNames();
}

bool PrinterInstalled(const QString& name)
{
    const QStringList names = InstalledPrinters();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& installed) { return installed.compare(name, Qt::CaseInsensitive) == 0; });
}

bool SelectPrinter(const QString& name)
{
    UsePrinters();
    if (name.isEmpty())
        return false;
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
    QString name = Printer().printerName();
    if (!name.isEmpty())
        return name;
    return QPrinterInfo::defaultPrinterName();
}

void SelectPrinterWhenUsed(const QString& name)
{
    PendingPrinter() = name;
}

void UsePrinters()
{
    if (PendingPrinter().isEmpty())
        return;
    const QString name = std::exchange(PendingPrinter(), QString());
    SelectPrinter(name);
}

TPrintDialog::TPrintDialog(QObject* owner) : QObject(owner)
{}

void TPrintDialog::SetPageRange(int minPage, int maxPage)
{
    FPageRangeEnabled = true;
    FMinPage = std::max(1, minPage);
    FMaxPage = std::max(FMinPage, maxPage);
}

QWidget* TPrintDialog::DialogParent(QWidget* parent) const
{
    return ParentFor(parent, this);
}

bool TPrintDialog::Execute(QWidget* parent)
{
    const QStringList installed = InstalledPrintersOrRaise();
    FPrintRange = TPrintRange::prAllPages;
    FFromPage = FMinPage;
    FToPage = FMaxPage;
    FPageSet = TPageSet::psAllPages;

    QPrinter& printer = Printer();
    if (!ChosenPrinter().isEmpty() && printer.printerName() != ChosenPrinter())
        printer.setPrinterName(ChosenPrinter());
    printer.setCopyCount(FCopies);
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    printer.setDuplex(QPrinter::DuplexNone);
    TakeCupsPageSelection(printer);
    TQtPrintDialog dialog(&printer, DialogParent(parent), FPageRangeEnabled, FMinPage, FMaxPage);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (FPageRangeEnabled)
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    dialog.setMinMax(FMinPage, FMaxPage);
    dialog.setFromTo(FMinPage, FMaxPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.ListPrinters(installed, CurrentPrinterName());
    const bool confirmed = Services().RunPrintDialog(dialog) == QDialog::Accepted;
    // The range lives in the printer's page ranges, which taking out the selections clears.
    const bool ranged = FPageRangeEnabled && dialog.printRange() == QAbstractPrintDialog::PageRange;
    const int fromPage = dialog.fromPage();
    const int toPage = dialog.toPage();
    TakeCupsPageSelection(printer);
    if (confirmed) {
        FCopies = std::max(1, printer.copyCount());
        TakeChoice(ranged, fromPage, toPage, dialog.ChosenPageSet());
        // Read off the list, not the printer: Qt's printer keeps no name that it does not
        // know itself (the services' printers).
        const QString chosen = dialog.ChosenPrinter();
        if (chosen.compare(CurrentPrinterName(), Qt::CaseInsensitive) != 0)
            SelectPrinter(chosen);
    }
    // The reports repeat their pages themselves: the printer must not multiply them again.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return confirmed;
}

void TPrintDialog::TakeChoice(bool ranged, int fromPage, int toPage, TPageSet pageSet)
{
    if (ranged) {
        FPrintRange = TPrintRange::prPageNums;
        FFromPage = std::clamp(fromPage, FMinPage, FMaxPage);
        FToPage = std::clamp(toPage, FFromPage, FMaxPage);
    }
    FPageSet = pageSet;
}

bool TPrintDialog::PrintsPage(int page) const
{
    return PageChosen(page, FPrintRange == TPrintRange::prPageNums, FFromPage, FToPage, FPageSet);
}

TPrinterSetupDialog::TPrinterSetupDialog(QObject* owner) : QObject(owner)
{}

bool TPrinterSetupDialog::Execute(QWidget* parent)
{
    const QStringList installed = InstalledPrintersOrRaise();

    // Qt has no dialog that only chooses the printer: a list of the printers, and the
    // printer's own paper settings behind "Propriedades...".
    QDialog dialog(ParentFor(parent, this));
    dialog.setWindowTitle(QStringLiteral("Configurar impressora"));
    auto* printers = new QComboBox(&dialog);
    printers->addItems(installed);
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

    QPrinter settings(QPrinter::HighResolution);
    settings.setPageLayout(Printer().pageLayout());
    bool settingsEdited = false;
    QObject::connect(properties, &QPushButton::clicked, &dialog, [&] {
        settings.setPrinterName(printers->currentText());
        QPageSetupDialog pageSetup(&settings, &dialog);
        if (Services().RunPrintDialog(pageSetup) == QDialog::Accepted)
            settingsEdited = true;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (Services().RunPrintDialog(dialog) != QDialog::Accepted)
        return false;
    SelectPrinter(printers->currentText());
    if (settingsEdited)
        Printer().setPageLayout(settings.pageLayout());
    return true;
}
