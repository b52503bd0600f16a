/*
 * Test hooks that swap entries of the Services() table for fakes: message boxes, file dialogs, URL
 * opening, program start, beeps, the program folder, printers, progress, the date and artwork
 * reads. Each setter given an empty function puts back the real entry, copied from a fresh
 * TServices. Print dialogs are answered by reading and setting Qt's own controls, found by object
 * name, around the test's answer function. RestaurarGanchos resets every entry at once.
 */
#include "Ganchos.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QUrl>

#include <utility>

// The box is never shown; any icon other than Warning or Information is reported as mtError, and
// Ok is returned as the button pressed.
void CatchMessageBoxes(std::function<void(const TMessageBoxRequest&)> caught)
{
    if (!caught) {
        Services().RunMessageBox = TServices().RunMessageBox;
        return;
    }
    Services().RunMessageBox = [caught = std::move(caught)](QMessageBox& box) {
        TMsgDlgType type = TMsgDlgType::mtError;
        if (box.icon() == QMessageBox::Warning)
            type = TMsgDlgType::mtWarning;
        else if (box.icon() == QMessageBox::Information)
            type = TMsgDlgType::mtInformation;
        caught({type, box.windowTitle(), box.text()});
        return static_cast<int>(QMessageBox::Ok);
    };
}

// An empty name from the answer gives an empty list, which stands for a cancelled dialog.
void AnswerFileDialogs(std::function<QString(QFileDialog&)> answer)
{
    if (!answer) {
        Services().RunFileDialog = TServices().RunFileDialog;
        return;
    }
    Services().RunFileDialog = [answer = std::move(answer)](QFileDialog& dialog) {
        const QString name = answer(dialog);
        if (name.isEmpty())
            return QStringList();
        // Where the user would have gone to choose it: the dialog shows that folder next time.
        dialog.selectFile(name);
        return QStringList{name};
    };
}

void CatchOpenUrl(std::function<void(const QString&)> caught)
{
    if (!caught) {
        Services().OpenUrl = TServices().OpenUrl;
        return;
    }
    Services().OpenUrl = [caught = std::move(caught)](const QUrl& url) {
        caught(url.toString());
        return true;
    };
}

// Only the file name of the path reaches the test, so expectations do not depend on where the
// program lies.
void CatchStartProgram(std::function<void(const QString&, const QString&)> caught)
{
    if (!caught) {
        Services().StartDetached = TServices().StartDetached;
        return;
    }
    Services().StartDetached = [caught = std::move(caught)](const QString& path, const QString& folder) {
        caught(QFileInfo(path).fileName(), folder);
        return true;
    };
}

namespace {

// The answer, or the real call when there is none.
template <typename F>
void Put(F TServices::*service, F answer)
{
    // A null answer restores the default entry of a fresh TServices.
    Services().*service = answer ? std::move(answer) : TServices().*service;
}

} // namespace

void CatchBeeps(std::function<void()> caught)
{
    Put(&TServices::Beep, std::move(caught));
}

void PlaceProgram(std::function<QString()> folder)
{
    Put(&TServices::ApplicationDirPath, std::move(folder));
}

void InstallPrinters(std::function<QStringList()> printers)
{
    Put(&TServices::AvailablePrinterNames, std::move(printers));
}

namespace {

using TPrintAnswer = std::function<bool(TPrintDialogAnswer&)>;

// Qt's own controls of its print dialog, by their object names.
template <typename T>
T* Control(QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// A control that the dialog offers the user.
bool Offered(const QWidget* control)
{
    return control && control->isEnabled();
}

void Choose(QComboBox* printers, const QString& name)
{
    // MatchFixedString matches the whole text without regard to case; an unknown name fails the
    // test and leaves the dialog's printer as it was.
    const int index = printers ? printers->findText(name, Qt::MatchFixedString) : -1;
    if (index < 0) {
        ADD_FAILURE() << "the dialog lists no printer " << name.toStdString();
        return;
    }
    printers->setCurrentIndex(index);
}

int Cancel(QDialog& dialog)
{
    // reject sets the result to Rejected, which is what gets returned.
    dialog.reject();
    return dialog.result();
}

// Presses the dialog's Print or OK; a refused choice leaves it open, and the user gives up.
int Confirm(QDialog& dialog)
{
    dialog.accept();
    // A dialog that refuses the accept stays visible, and is then cancelled as the user would.
    return dialog.isVisible() ? Cancel(dialog) : dialog.result();
}

// The choice is filled from the controls' current values, handed to the answer for editing, and
// written back into the controls before Print is pressed; a false answer cancels.
int AnswerPrint(QPrintDialog& dialog, const TPrintAnswer& answer)
{
    auto* printers = Control<QComboBox>(dialog, "printers");
    auto* copies = Control<QSpinBox>(dialog, "copies");
    auto* range = Control<QAbstractButton>(dialog, "printRange");
    auto* from = Control<QSpinBox>(dialog, "from");
    auto* to = Control<QSpinBox>(dialog, "to");
    auto* pageSet = Control<QComboBox>(dialog, "pageSetCombo");
    TPrintDialogAnswer choice;
    choice.Kind = TPrintDialogAnswer::pdPrint;
    choice.PrinterName = printers ? printers->currentText() : QString();
    choice.Copies = copies ? copies->value() : 1;
    choice.PageRangeEnabled = Offered(range);
    if (from && to) {
        choice.MinPage = from->minimum();
        // The limits come from from's minimum and to's maximum, the values from each box.
        choice.MaxPage = to->maximum();
        choice.FromPage = from->value();
        choice.ToPage = to->value();
    }
    if (!answer(choice))
        return Cancel(dialog);
    Choose(printers, choice.PrinterName);
    if (copies)
        copies->setValue(choice.Copies);
    // A page range is set only when the answer asks for page numbers and the dialog offers a
    // range.
    if (choice.PrintRange == TPrintRange::prPageNums && Offered(range)) {
        range->setChecked(true);
        if (Offered(from))
            from->setValue(choice.FromPage);
        if (Offered(to))
            to->setValue(choice.ToPage);
    }
    if (Offered(pageSet))
        pageSet->setCurrentIndex(static_cast<int>(choice.PageSet)); // all, odd, even
    // Qt's dialog does not know the services' printers, and forgets the file that the
    // test's printer prints into: it stays.
    QPrinter& printer = *dialog.printer();
    // Read before Confirm, because the dialog forgets a PDF output file, which is put back after
    // acceptance.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (Confirm(dialog) != QDialog::Accepted)
        return dialog.result();
    if (!file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    if (!choice.JobOptions.isEmpty())
        SetDialogJobOptions(printer, choice.JobOptions);
    return dialog.result();
}

int AnswerPrinterSetup(QDialog& dialog, const TPrintAnswer& answer)
{
    // The setup dialog is searched for its first combo box, taken as its printer list.
    auto* printers = dialog.findChild<QComboBox*>();
    TPrintDialogAnswer choice;
    choice.Kind = TPrintDialogAnswer::pdPrinterSetup;
    choice.PrinterName = printers ? printers->currentText() : QString();
    if (!answer(choice))
        return Cancel(dialog);
    Choose(printers, choice.PrinterName);
    return Confirm(dialog);
}

} // namespace

void AnswerPrintDialogs(std::function<bool(TPrintDialogAnswer&)> answer)
{
    if (!answer) {
        Services().RunPrintDialog = TServices().RunPrintDialog;
        return;
    }
    Services().RunPrintDialog = [answer = std::move(answer)](QDialog& dialog) {
        // As exec: the dialog comes up, and lays its controls out, before the user acts.
        dialog.setResult(0);
        dialog.show();
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog))
            return AnswerPrint(*print, answer);
        // Page setup is always cancelled, without asking the answer.
        if (qobject_cast<QPageSetupDialog*>(&dialog))
            return Cancel(dialog);
        return AnswerPrinterSetup(dialog, answer);
    };
}

void AnswerProgress(std::function<bool(const TfrProgress&)> answer)
{
    Put(&TServices::ProgressAnswer, std::move(answer));
}

void FixDate(std::function<QDate()> today)
{
    Put(&TServices::CurrentDate, std::move(today));
}

void SeeArtworkReads(std::function<void(const QString&)> seen)
{
    if (!seen) {
        Services().ReadArtwork = TServices().ReadArtwork;
        return;
    }
    // The real reader is captured when the hook is set, so every read is first reported and then
    // really done.
    Services().ReadArtwork = [seen = std::move(seen), read = TServices().ReadArtwork](const QString& file) {
        seen(file);
        return read(file);
    };
}

void RestaurarGanchos()
{
    RestoreServices();
}
