#include "NumberParser.h"

#include "Format.h"

#include <QLocale>

#include <cmath>

namespace {

bool AsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Thousands separators dropped; a '.' or ',' that is not the thousands separator
// becomes the decimal separator.
QString Normalize(const QString& text)
{
    const QChar thousands = ThousandSeparator();
    const QChar decimal = DecimalSeparator();
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        if (!thousands.isNull() && c == thousands)
            continue;
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            r += decimal;
        else
            r += c;
    }
    return r;
}

// The shape of a normalized text: sign, digits, one decimal separator, exponent.
struct TShape {
    bool Prefix = false;   // the text is a number or can be completed into one
    bool Complete = false; // the text is a number
    int Decimals = 0;      // digits after the decimal separator
    QString Ascii;         // the number in C notation, when complete
};

TShape Analyze(const QString& s)
{
    TShape r;
    const QChar decimal = DecimalSeparator();
    int k = 0;
    auto sign = [&]() {
        if (k < s.size() && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
            r.Ascii += s.at(k++);
    };
    auto digits = [&]() {
        int n = 0;
        while (k < s.size() && AsciiDigit(s.at(k))) {
            r.Ascii += s.at(k++);
            ++n;
        }
        return n;
    };
    sign();
    int mantissa = digits();
    if (k < s.size() && s.at(k) == decimal) {
        r.Ascii += QLatin1Char('.');
        ++k;
        r.Decimals = digits();
        mantissa += r.Decimals;
    }
    bool exponent = false;
    int exponentDigits = 0;
    if (k < s.size() && (s.at(k) == QLatin1Char('e') || s.at(k) == QLatin1Char('E'))) {
        if (mantissa == 0)
            return r;
        exponent = true;
        r.Ascii += QLatin1Char('e');
        ++k;
        sign();
        exponentDigits = digits();
    }
    if (k != s.size())
        return r;
    r.Prefix = true;
    r.Complete = mantissa > 0 && (!exponent || exponentDigits > 0);
    return r;
}

} // namespace

TNumberReading ReadNumber(const QString& input, double& number)
{
    const QString s = Normalize(input);
    if (s.isEmpty() || s == QLatin1String("-")) {
        number = 0;
        return TNumberReading::Ok;
    }
    const TShape shape = Analyze(s);
    if (!shape.Complete)
        return TNumberReading::Invalid;
    bool ok = false;
    const double v = QLocale::c().toDouble(shape.Ascii, &ok);
    if (!ok) {
        if (std::isinf(v))
            return TNumberReading::Overflow;
        if (v != 0)
            return TNumberReading::Invalid;
        // Below the smallest double: the nearest one is zero.
    }
    number = v;
    return TNumberReading::Ok;
}

bool IsNumberPrefix(const QString& input, int decimals)
{
    const TShape shape = Analyze(Normalize(input));
    return shape.Prefix && shape.Decimals <= decimals;
}
