/*
 * Formats a date by one walk over the pattern: runs of d, m or y in either case become numbers,
 * quoted text is copied without its quotes, and '/' becomes the locale's separator.
 */
#include "ReportDate.h"

#include <QLocale>

namespace {

QChar DateSeparator()
{
    // The separator is the first character of the locale's short format that is not a letter,
    // quote or space. For example, "dd.MM.yyyy" gives '.', and '/' is the fallback.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return c;
    return QLatin1Char('/');
}

} // namespace

QString FormatReportDate(const QString& pattern, const QDate& date)
{
    QString result;
    const QChar separator = DateSeparator();
    int i = 0;
    const auto run = [&](QChar c) {
        int n = 0;
        // The run counts the same letter in either case from i, so "dD" counts as two.
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote with no closing mate takes the rest of the pattern as text. Two quotes in a
            // row copy nothing.
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            result += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (c == QLatin1Char('/')) {
            result += separator;
            ++i;
        } else if (lower == QLatin1Char('d')) {
            const int n = run(lower);
            // Two or more d's give two digits, so "ddd" on the 5th prints "05".
            result += n >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                             : QString::number(date.day());
            i += n;
        } else if (lower == QLatin1Char('m')) {
            const int n = run(lower);
            result += n >= 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                             : QString::number(date.month());
            i += n;
        } else if (lower == QLatin1Char('y')) {
            const int n = run(lower);
            // One or two y's give two digits, so 2024 prints "24". Three or more give four, so
            // "yyy" prints "2024".
            result += n <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += n;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}
