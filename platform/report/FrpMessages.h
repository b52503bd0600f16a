#pragma once
// What the user reads when a prepared-report file does not open or a report is not
// saved: the format's verdicts and the system's failures, with the file's name.

#include "FrpFormat.h"

#include <QString>

namespace frFrpText {

// A report that the format would not take, refused before it is written.
QString Unsavable(TfrFrpStatus status);
// A file read whole that the format refuses (status is not Ok).
QString Unreadable(TfrFrpStatus status, const QString& path);

// The system's failures, error being an errno value or rtl::NotRegularFile.
QString CannotWrite(const QString& path, int error);
QString CannotOpen(const QString& path, int error);
// The same, in Qt's words for a file it opened or read.
QString CannotOpen(const QString& path, const QString& why);
QString CannotRead(const QString& path, const QString& why);

QString Foreign(const QString& path);
QString TooLarge(const QString& path);

} // namespace frFrpText
