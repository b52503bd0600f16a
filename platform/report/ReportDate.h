#pragma once
// The dates a report prints: [DATE] and date fields in a memo's display format.

#include <QDate>
#include <QString>

// A date in a display format: d, dd, m, mm, yy, yyyy; "/" is the regional date separator;
// text in quotes and every other character print as they are.
QString FormatReportDate(const QString& pattern, const QDate& date);
