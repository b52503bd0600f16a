#pragma once
// The calls through which the platform reaches the system and Qt's modal loops, in one
// place. Each member is only that final call, set to the real one; the code around it is
// the same whoever answers. Tests put their own answers here, and RestoreServices puts
// the real calls back, the run-time library's file calls included.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QUrl;
struct TfrProgress; // the report facility's progress (ReportProgress.h)

struct TServices {
    // Runs a message box built as the user sees it (QMessageBox::exec).
    std::function<int(QMessageBox&)> RunMessageBox;
    // Runs an open or save dialog (QFileDialog::exec): the files chosen, none when cancelled.
    std::function<QStringList(QFileDialog&)> RunFileDialog;
    // Runs the print dialog, the printer set-up dialog and its paper settings (QDialog::exec).
    std::function<int(QDialog&)> RunPrintDialog;
    // Names of the installed printers; empty, the print server is asked (Printers.cpp).
    std::function<QStringList()> AvailablePrinterNames;
    // Answers a report's progress in place of its window (false = cancel); empty, the
    // window shows and the user answers (ReportProgress.cpp).
    std::function<bool(const TfrProgress&)> ProgressAnswer;
    std::function<void()> Beep;
    std::function<bool(const QUrl&)> OpenUrl;
    std::function<bool(const QString& program, const QString& folder)> StartDetached;
    std::function<QString()> ApplicationDirPath;
    std::function<QDate()> CurrentDate;
    // Reads a file of artwork (an icon's SVG, mostly a Qt resource) whole; empty when it
    // cannot be read.
    std::function<QByteArray(const QString& file)> ReadArtwork;

    TServices();
};

TServices& Services();

// Every service back to the real call.
void RestoreServices();
