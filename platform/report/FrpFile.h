#pragma once
// Prepared-report files on disk: read and written by the program's file rules, a save
// through a temporary copy that then takes the file's name. The format and its limits are
// FrpFormat's, the texts FrpMessages'; on failure message holds the text to show the
// user.

#include "FrpFormat.h"

#include <QString>

// Saving refuses a report over a limit instead of writing a file that would not open.
bool SavePreparedReport(const QString& path, const TfrPreparedReport& report, QString* message = nullptr);
bool LoadPreparedReport(const QString& path, TfrPreparedReport& report, QString* message = nullptr);
