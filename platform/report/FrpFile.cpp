#include "FrpFile.h"

#include "FileAccess.h"
#include "FrpMessages.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace {

[[noreturn]] void Raise(const QString& text)
{
    throw EPreparedReportFile(text.toStdString());
}

} // namespace

void WritePreparedReport(const QString& path, const TfrPreparedReport& report)
{
    // The writer judges what it writes as the reader will, so that no file goes out that
    // would not open; the bytes go to the file as they are made.
    TfrFrpStatus status = TfrFrpStatus::Ok;
    const int error = rtl::ReplaceFile(QFile::encodeName(path).toStdString(), [&](const rtl::TPut& put) {
        int failed = 0;
        status = EncodePreparedReport(report, [&](const char* data, qsizetype size) {
            failed = put(data, static_cast<std::size_t>(size));
            return failed == 0;
        });
        return failed ? failed : status == TfrFrpStatus::Ok ? 0 : ECANCELED;
    });
    if (error == 0)
        return;
    // A report that would not open is told before the file it could not go to.
    if (status == TfrFrpStatus::Ok)
        status = EncodePreparedReport(report, [](const char*, qsizetype) { return true; });
    Raise(status != TfrFrpStatus::Ok ? frFrpText::Unsavable(status) : frFrpText::CannotWrite(path, error));
}

TfrPreparedReport ReadPreparedReport(const QString& path)
{
    rtl::TOpenedFile opened;
    if (const int error = rtl::OpenToRead(QFile::encodeName(path).toStdString(), opened))
        Raise(frFrpText::CannotOpen(path, error));
    QFile file;
    if (!file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.Fd);
        Raise(frFrpText::CannotOpen(path, file.errorString()));
    }
    // A pipe or a device is read by no one: it may never end, or never begin.
    if (!S_ISREG(opened.Info.st_mode))
        Raise(frFrpText::Foreign(path));
    if (file.size() > frFrp::MaxFileSize)
        Raise(frFrpText::TooLarge(path));
    // In pieces: read(max) would set aside the whole limit at once. Room for the size
    // the file has now, so that the pieces are not copied again as it fills.
    QByteArray data;
    data.reserve(file.size());
    while (!file.atEnd()) {
        const QByteArray piece = file.read(qint64(64) * 1024);
        if (piece.isEmpty())
            break;
        data += piece;
        if (data.size() > frFrp::MaxFileSize)
            Raise(frFrpText::TooLarge(path));
    }
    if (file.error() != QFileDevice::NoError)
        Raise(frFrpText::CannotRead(path, file.errorString()));
    TfrPreparedReport report;
    const TfrFrpStatus status = DecodePreparedReport(data, report);
    if (status != TfrFrpStatus::Ok)
        Raise(frFrpText::Unreadable(status, path));
    return report;
}
