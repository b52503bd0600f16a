#include "Ganchos.h"

#include "Printers.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <utility>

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
    Services().ReadArtwork = [seen = std::move(seen), read = TServices().ReadArtwork](const QString& file) {
        seen(file);
        return read(file);
    };
}

void RestaurarGanchos()
{
    RestoreServices();
    SetPrintDialogHook({});
}
