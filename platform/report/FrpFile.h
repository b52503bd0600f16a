#pragma once
// Prepared-report files on disk: read and written by the program's file rules, a save
// through a temporary copy that then takes the file's name. The format and its limits are
// FrpFormat's, the texts FrpMessages'.

#include "Errors.h"
#include "FrpFormat.h"

#include <QString>

// A prepared-report file that did not open or was not written; what() is the text to show
// the user (UTF-8).
class EPreparedReportFile : public Exception {
public:
    using Exception::Exception;
};

// Both raise EPreparedReportFile. Writing refuses a report over a limit instead of
// writing a file that would not open.
void WritePreparedReport(const QString& path, const TfrPreparedReport& report);
TfrPreparedReport ReadPreparedReport(const QString& path);
