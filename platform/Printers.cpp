#include "Printers.h"

#include "Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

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
    return QApplication::activeWindow();
}

void CheckPrinterInstalled()
{
    if (InstalledPrinters().isEmpty())
        throw EPrinter::NoDefaultPrinter();
}

} // namespace

QPrinter& Printer()
{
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
    if (PrintersHook())
        return PrintersHook()();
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
    if (!ChosenPrinter().isEmpty())
        return ChosenPrinter();
    const QString name = Printer().printerName();
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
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
    FPrintRange = TPrintRange::prAllPages;
    FFromPage = FMinPage;
    FToPage = FMaxPage;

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
        if (!DialogHook()(request))
            return false;
        if (request.PrinterName.compare(CurrentPrinterName(), Qt::CaseInsensitive) != 0)
            SelectPrinter(request.PrinterName);
        FCopies = std::max(1, request.Copies);
        if (FPageRangeEnabled && request.PrintRange == TPrintRange::prPageNums) {
            FPrintRange = TPrintRange::prPageNums;
            FFromPage = std::clamp(request.FromPage, FMinPage, FMaxPage);
            FToPage = std::clamp(request.ToPage, FFromPage, FMaxPage);
        }
        return true;
    }

    QPrinter& printer = Printer();
    if (!ChosenPrinter().isEmpty() && printer.printerName() != ChosenPrinter())
        printer.setPrinterName(ChosenPrinter());
    printer.setCopyCount(FCopies);
    printer.setCollateCopies(false);
    QPrintDialog dialog(&printer, DialogParent(parent));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (FPageRangeEnabled)
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    dialog.setMinMax(FMinPage, FMaxPage);
    dialog.setFromTo(FMinPage, FMaxPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        FCopies = std::max(1, printer.copyCount());
        if (FPageRangeEnabled && dialog.printRange() == QAbstractPrintDialog::PageRange) {
            FPrintRange = TPrintRange::prPageNums;
            FFromPage = std::clamp(dialog.fromPage(), FMinPage, FMaxPage);
            FToPage = std::clamp(dialog.toPage(), FFromPage, FMaxPage);
        }
        if (!printer.printerName().isEmpty())
            ChosenPrinter() = printer.printerName();
    }
    // The reports repeat their pages themselves: the printer must not multiply them again.
    printer.setCopyCount(1);
    return confirmed;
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
        if (pageSetup.exec() == QDialog::Accepted)
            settingsEdited = true;
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    SelectPrinter(printers->currentText());
    if (settingsEdited)
        Printer().setPageLayout(settings.pageLayout());
    return true;
}
