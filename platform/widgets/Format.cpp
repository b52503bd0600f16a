#include "Format.h"

#include "Errors.h"
#include "FloatCheck.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A finite value as decimal digits, rounded to a number of decimals with halves away
// from zero. The rounding works on the value's decimal expansion to 18 significant
// digits, so 3.125 rounds to 3.13 and 0.675 (0.67500000000000004...) to 0.68; that step
// rounds a half away from zero too (1000000000000000.125 is 1000000000000000.13).
struct TDecimal {
    bool Negative = false;
    QString Whole;    // no leading zeros, "0" when empty
    QString Fraction; // exactly the requested decimals

    bool Zero() const { return Whole == QLatin1String("0") && Fraction.count(QLatin1Char('0')) == Fraction.size(); }
};

constexpr int SignificantDigits = 18;

// Adds one in the last place of a string of decimal digits; false when every digit was
// a 9 (the digits are then all 0 and a 1 belongs in front).
bool Increment(QString& digits)
{
    for (qsizetype k = digits.size() - 1; k >= 0; --k) {
        if (digits.at(k) != QLatin1Char('9')) {
            digits[k] = QChar(digits.at(k).unicode() + 1);
            return true;
        }
        digits[k] = QLatin1Char('0');
    }
    return false;
}

// |value| to 18 significant digits with halves away from zero, and the power of ten of
// the first digit.
QString Significant(double value, int& exponent)
{
    // The exact expansion (a double has at most 767 significant digits): digits rounded
    // by to_chars itself would already have taken a half to even. Never the printf
    // family: it follows the C library's LC_NUMERIC.
    char buf[800];
    const char* const end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 766).ptr;
    const char* const first = buf;
    // "d.ddd...e±xx": the first digit, the point, the other 766, the exponent.
    const char* const e = std::find(first, end, 'e');
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    QString digits = QLatin1Char(buf[0]) + QString::fromLatin1(buf + 2, SignificantDigits - 1);
    if (buf[SignificantDigits + 1] >= '5' && !Increment(digits)) {
        digits = QLatin1Char('1') + digits.left(SignificantDigits - 1);
        ++exponent;
    }
    return digits;
}

TDecimal RoundDecimal(double value, int decimals)
{
    TDecimal r;
    QString whole, fraction;
    if (value == 0) {
        whole = QStringLiteral("0");
    } else {
        int exponent = 0;
        const QString digits = Significant(value, exponent);
        const int point = exponent + 1; // digits before the decimal point
        if (point <= 0) {
            whole = QStringLiteral("0");
            fraction = QString(-point, QLatin1Char('0')) + digits;
        } else if (point >= digits.size()) {
            whole = digits + QString(point - digits.size(), QLatin1Char('0'));
        } else {
            whole = digits.left(point);
            fraction = digits.mid(point);
        }
    }
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        QString all = whole + fraction;
        if (!Increment(all))
            all.prepend(QLatin1Char('1'));
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    while (whole.size() > 1 && whole.at(0) == QLatin1Char('0'))
        whole.remove(0, 1);
    r.Whole = whole;
    r.Fraction = fraction;
    r.Negative = value < 0 && !r.Zero();
    return r;
}

QString GroupThousands(const QString& whole)
{
    const QString separator = QLocale().groupSeparator();
    QString r;
    const int n = whole.size();
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0)
            r += separator;
        r += whole.at(k);
    }
    return r;
}

// "%n": grouped thousands and two decimals.
QString NumberText(double value)
{
    const TDecimal d = RoundDecimal(value, 2);
    return (d.Negative ? QStringLiteral("-") : QString()) + GroupThousands(d.Whole) + QLocale().decimalPoint() +
           d.Fraction;
}

[[noreturn]] void InvalidFormat(const QString& fmt)
{
    throw EConvertError(PlatformText::With(PlatformText::BadFormat, fmt.toStdString()));
}

// Walks a format with one kind of argument; `convert` turns each placeholder into text.
template <typename TConverter>
QString FormatEach(const QString& fmt, QChar kind, TConverter convert)
{
    QString r;
    for (int k = 0; k < fmt.size(); ++k) {
        const QChar c = fmt.at(k);
        if (c != QLatin1Char('%')) {
            r += c;
            continue;
        }
        int j = k + 1;
        if (j < fmt.size() && fmt.at(j) == QLatin1Char('%')) {
            r += QLatin1Char('%');
            k = j;
            continue;
        }
        bool leftAligned = false;
        if (j < fmt.size() && fmt.at(j) == QLatin1Char('-')) {
            leftAligned = true;
            ++j;
        }
        int width = 0;
        while (j < fmt.size() && fmt.at(j).isDigit())
            width = width * 10 + fmt.at(j++).digitValue();
        int precision = -1;
        if (j < fmt.size() && fmt.at(j) == QLatin1Char('.')) {
            precision = 0;
            ++j;
            while (j < fmt.size() && fmt.at(j).isDigit())
                precision = precision * 10 + fmt.at(j++).digitValue();
        }
        if (j >= fmt.size() || fmt.at(j).toLower() != kind)
            InvalidFormat(fmt);
        QString text = convert(precision);
        if (text.size() < width)
            text = leftAligned ? text.leftJustified(width) : text.rightJustified(width);
        r += text;
        k = j;
    }
    return r;
}

} // namespace

QChar DecimalSeparator()
{
    return QLocale().decimalPoint().at(0);
}

QChar ThousandSeparator()
{
    const QString s = QLocale().groupSeparator();
    return s.isEmpty() ? QChar() : s.at(0);
}

QString Format(const QString& fmt, double value)
{
    // A figure that is not finite has no text: it stops with the floating-point error.
    CheckFloat(value);
    return FormatEach(fmt, QLatin1Char('n'), [value](int) { return NumberText(value); });
}

QString Format(const QString& fmt, int value)
{
    return FormatEach(fmt, QLatin1Char('d'), [value](int precision) {
        QString digits = QString::number(std::abs(static_cast<long long>(value)));
        if (digits.size() < precision)
            digits = digits.rightJustified(precision, QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    });
}

QString Format(const QString& fmt, const QString& value)
{
    return FormatEach(fmt, QLatin1Char('s'),
                      [&value](int precision) { return precision >= 0 ? value.left(precision) : value; });
}

QString FormatFloat(const QString& pattern, double value)
{
    CheckFloat(value);

    const QStringList sections = pattern.split(QLatin1Char(';'));
    struct TSection {
        QString Prefix, Suffix;
        int MinWhole = 0, MinDecimals = 0, MaxDecimals = 0;
        bool Groups = false;
    };
    auto parse = [](const QString& s) {
        TSection r;
        int k = 0;
        auto isNumberChar = [](QChar c) {
            return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
        };
        while (k < s.size() && !isNumberChar(s.at(k)))
            r.Prefix += s.at(k++);
        bool inFraction = false;
        for (; k < s.size() && isNumberChar(s.at(k)); ++k) {
            const QChar c = s.at(k);
            if (c == QLatin1Char('.'))
                inFraction = true;
            else if (c == QLatin1Char(','))
                r.Groups = true;
            else if (!inFraction && c == QLatin1Char('0'))
                ++r.MinWhole;
            else if (inFraction) {
                ++r.MaxDecimals;
                if (c == QLatin1Char('0'))
                    r.MinDecimals = r.MaxDecimals;
            }
        }
        r.Suffix = s.mid(k);
        return r;
    };

    const TSection first = parse(sections.value(0));
    TDecimal d = RoundDecimal(value, first.MaxDecimals);
    const bool zero = d.Zero();

    TSection section = first;
    bool minus = false;
    if (zero && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = parse(sections.at(2));
    } else if (d.Negative) {
        if (sections.size() > 1 && !sections.at(1).isEmpty())
            section = parse(sections.at(1));
        else
            minus = true;
    }
    if (section.MaxDecimals != first.MaxDecimals)
        d = RoundDecimal(value, section.MaxDecimals);

    QString fraction = d.Fraction;
    while (fraction.size() > section.MinDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString whole = d.Whole;
    if (whole == QLatin1String("0") && section.MinWhole == 0)
        whole.clear();
    if (whole.size() < section.MinWhole)
        whole = whole.rightJustified(section.MinWhole, QLatin1Char('0'));
    if (section.Groups)
        whole = GroupThousands(whole);

    QString r = section.Prefix + whole;
    if (!fraction.isEmpty())
        r += QLocale().decimalPoint() + fraction;
    r += section.Suffix;
    return minus ? QLatin1Char('-') + r : r;
}

bool TryStrToInt(const QString& text, int& value)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    for (int k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        const bool sign = k == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!sign && !(c.isDigit() && c.unicode() < 128))
            return false;
    }
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(PlatformText::With(PlatformText::NotAnInteger, text.toStdString()));
    return v;
}
