#pragma once
// Number and text formatting of the run-time library. Separators come from the
// default QLocale (the user's regional settings). Every figure the suite shows passes
// through here.

#include <QString>

// "%n" (grouped thousands, two decimals, halves away from zero) and "%%".
QString Format(const QString& fmt, double value);
// "%d" with optional width and precision: "%d", "%2.0d", "%.2d".
QString Format(const QString& fmt, int value);
// "%s".
QString Format(const QString& fmt, const QString& value);

// Picture formats such as "#,##0.00;-#,##0.00", "0.##" and "00".
// Both number formats raise EOverflow for an infinity and EInvalidOp for a NaN.
QString FormatFloat(const QString& pattern, double value);
// The same text by the long road for every value: digits from the value's whole decimal
// expansion, the pattern read afresh. FormatFloat takes a shorter road where it can.
QString FormatFloatByExpansion(const QString& pattern, double value);

// The number display of the numeric fields and of the reports' figures.
constexpr const char NumberDisplayFormat[] = "#,##0.00;-#,##0.00";

// Whole numbers from text; StrToInt raises EConvertError on text that is not one.
int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);

// The regional separators as single characters.
QChar DecimalSeparator();
QChar ThousandSeparator();
