#pragma once
// The prepared-report file calls as most tests want them: false with the user's text in
// message instead of the exception.

#include "FrpFile.h"

#include <QString>

inline bool SavePreparedReport(const QString& path, const TfrPreparedReport& report, QString* message = nullptr)
{
    try {
        WritePreparedReport(path, report);
        return true;
    } catch (const EPreparedReportFile& e) {
        if (message)
            *message = QString::fromStdString(e.Message());
        return false;
    }
}

inline bool LoadPreparedReport(const QString& path, TfrPreparedReport& report, QString* message = nullptr)
{
    try {
        report = ReadPreparedReport(path);
        return true;
    } catch (const EPreparedReportFile& e) {
        if (message)
            *message = QString::fromStdString(e.Message());
        return false;
    }
}
