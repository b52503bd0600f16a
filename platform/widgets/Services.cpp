/*
 * Builds the real answer for each service and keeps one shared set of them. Services() returns a
 * function-local static made on first use, which tests overwrite member by member. RestoreServices
 * assigns a freshly built TServices over it, which also clears the two members the constructor
 * leaves empty, and then restores the run-time library's file calls.
 */
#include "Services.h"

#include "SystemCalls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

TServices::TServices()
    : RunMessageBox([](QMessageBox& box) { return box.exec(); }),
      RunFileDialog([](QFileDialog& dialog) {
          // A cancelled or rejected dialog yields an empty list rather than whatever selectedFiles
          // still holds.
          return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
      }),
      RunPrintDialog([](QDialog& dialog) { return dialog.exec(); }),
      Beep([] { QApplication::beep(); }),
      OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      StartDetached(
          [](const QString& program, const QString& folder) { return QProcess::startDetached(program, {}, folder); }),
      ApplicationDirPath([] { return QCoreApplication::applicationDirPath(); }),
      CurrentDate([] { return QDate::currentDate(); }),
      ReadArtwork([](const QString& file) {
          QFile artwork(file);
          // A file that cannot be opened reads as an empty array, and the caller sees no error.
          return artwork.open(QIODevice::ReadOnly) ? artwork.readAll() : QByteArray();
      })
{}

TServices& Services()
{
    static TServices services;
    return services;
}

void RestoreServices()
{
    Services() = TServices();
    rtl::RestoreFileCalls();
}
