#pragma once
// The prepared-report file calls as most tests want them: false with the user's text in
// message instead of the exception.

#include "FrpFile.h"

#include <QString>

template <typename Call>
bool FrpCallSucceeds(QString* message, const Call& call)
{
    try {
        call();
        return true;
    } catch (const EPreparedReportFile& e) {
        if (message)
            *message = QString::fromStdString(e.Message());
        return false;
    }
}

inline bool SavePreparedReport(const QString& path, const TfrPreparedReport& report, QString* message = nullptr)
{
    return FrpCallSucceeds(message, [&] { WritePreparedReport(path, report); });
}

inline bool LoadPreparedReport(const QString& path, TfrPreparedReport& report, QString* message = nullptr)
{
    return FrpCallSucceeds(message, [&] { report = ReadPreparedReport(path); });
}
