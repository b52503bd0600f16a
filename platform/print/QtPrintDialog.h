#pragma once
// Qt's own print dialog as the program offers it: only the choices the program honours,
// and no choice that holds no page. It reaches Qt's controls by their object names.

#include "PageChoice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QString>
#include <QStringList>

// The message that refuses a choice that holds no page.
void ShowNothingToPrint();

// Qt's print dialog shows its page choices whenever the printer is a CUPS one, whatever
// its options say, and shows them anew every time it opens: they are hidden once it shows.
class TQtPrintDialog : public QPrintDialog {
public:
    TQtPrintDialog(QPrinter* printer, QWidget* parent, bool pageRange, int minPage, int maxPage)
        : QPrintDialog(printer, parent), FPageRange(pageRange), FMinPage(minPage), FMaxPage(maxPage)
    {}

    // A choice that holds no page is refused: the dialog says so and stays open.
    void accept() override
    {
        if (FPageRange && !ChoosesAPage(FMinPage, FMaxPage, Ranged(), FromPage(), ToPage(), ChosenPageSet())) {
            ShowNothingToPrint();
            return;
        }
        QPrintDialog::accept();
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        // With a page range: "from ... to" and the page set, which the program honours;
        // never the free page list, the current page or the selection. Neither the reverse
        // order nor printing on both sides: each page comes out its number of copies in a
        // row, in the report's order, one sheet each.
        const char* const neverOffered[] = {"pagesRadioButton", "pagesLineEdit", "printCurrentPage",
                                            "printSelection",   "reverse",       "duplex"};
        const char* const rangeChoices[] = {"gbPrintRange", "printRange", "from", "to", "pageSetCombo", "pageSetLabel"};
        for (const char* name : neverOffered)
            Hide(name);
        if (FPageRange)
            return;
        for (const char* name : rangeChoices)
            Hide(name);
        if (auto* printAll = findChild<QAbstractButton*>(QStringLiteral("printAll")))
            printAll->setChecked(true);
    }

    // Lists the printers the program knows (InstalledPrinters, which are Qt's own unless
    // the services give the list) and opens on the current one when it is among them.
    void ListPrinters(const QStringList& installed, const QString& current)
    {
        auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
        if (!printers)
            return;
        for (const QString& name : installed)
            if (printers->findText(name, Qt::MatchFixedString) < 0)
                printers->addItem(name);
        const int index = printers->findText(current, Qt::MatchFixedString);
        if (index >= 0)
            printers->setCurrentIndex(index);
    }

    // The printer the dialog shows as chosen.
    QString ChosenPrinter() const
    {
        const auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
        return printers ? printers->currentText() : printer()->printerName();
    }

    // The range and the page set as the user chose them. (What Qt hands CUPS counts the
    // sheets sent, so it swaps odd and even for a range that starts on an even page.)
    bool Ranged() const
    {
        const auto* range = findChild<QAbstractButton*>(QStringLiteral("printRange"));
        return FPageRange && range && range->isChecked();
    }
    int FromPage() const { return SpinValue("from", FMinPage); }
    int ToPage() const { return SpinValue("to", FMaxPage); }

    TPageSet ChosenPageSet() const
    {
        const auto* pageSet = findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
        if (!FPageRange || !pageSet || !pageSet->isEnabled())
            return TPageSet::psAllPages;
        switch (pageSet->currentIndex()) {
        case 1:
            return TPageSet::psOddPages;
        case 2:
            return TPageSet::psEvenPages;
        default:
            return TPageSet::psAllPages;
        }
    }

private:
    int SpinValue(const char* name, int otherwise) const
    {
        const auto* spin = findChild<QSpinBox*>(QLatin1String(name));
        return spin ? spin->value() : otherwise;
    }

    void Hide(const char* name)
    {
        if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
            widget->setVisible(false);
            widget->setEnabled(false);
        }
    }

    bool FPageRange;
    int FMinPage;
    int FMaxPage;
};
