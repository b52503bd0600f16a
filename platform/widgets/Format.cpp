#include "Format.h"

#include "Errors.h"
#include "FloatCheck.h"

#include <QLocale>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// A finite value is shown from its decimal expansion to 18 significant digits, rounded
// with halves away from zero; then that is rounded to the decimals shown, a half away from
// zero again. So 3.125 rounds to 3.13 and 0.675 (0.67500000000000004...) to 0.68, and
// 1000000000000000.125 is 1000000000000000.13.
constexpr int SignificantDigits = 18;

struct TSignificant {
    char Digits[SignificantDigits];
    int Exponent = 0; // the power of ten of the first digit
};

// Adds one in the last place of a run of decimal digits; false when every digit was a 9
// (the digits are then all 0 and a 1 belongs in front).
bool Increment(char* first, char* last)
{
    while (last != first) {
        --last;
        if (*last != '9') {
            ++*last;
            return true;
        }
        *last = '0';
    }
    return false;
}

// The first 19 digits of an exact expansion, rounded to 18.
TSignificant RoundExact(const char* digits, int exponent)
{
    TSignificant r;
    std::copy(digits, digits + SignificantDigits, r.Digits);
    r.Exponent = exponent;
    if (digits[SignificantDigits] >= '5' && !Increment(r.Digits, r.Digits + SignificantDigits)) {
        r.Digits[0] = '1';
        ++r.Exponent;
    }
    return r;
}

// Any finite non-zero value, from its whole expansion (a double has at most 767
// significant digits): digits rounded by to_chars itself would already have taken a half
// to even. Never the printf family: it follows the C library's LC_NUMERIC.
TSignificant SignificantOfExpansion(double value)
{
    char buf[800];
    const char* const end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 766).ptr;
    // "d.ddd...e±xx": the first digit, the point, the other 766, the exponent.
    const char* const e = std::find(static_cast<const char*>(buf), end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    buf[1] = buf[0]; // the point taken out: 19 digits in a row
    return RoundExact(buf + 1, exponent);
}

// The same digits worked out in 64-bit integers, for the values figures have: a whole
// part below 2^64 and at most 60 bits after the binary point. False for any other.
bool SignificantOfIntegers(double value, TSignificant& result)
{
    std::uint64_t bits = 0;
    const double magnitude = std::fabs(value);
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || biased == 0x7ff)
        return false;
    std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int shift = 1075 - biased; // magnitude is mantissa / 2^shift
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;
    if (shift <= 0) {
        if (shift < -11)
            return false;
        whole = mantissa << -shift;
        shift = 0;
    } else {
        const int zeros = std::min(shift, __builtin_ctzll(mantissa));
        mantissa >>= zeros;
        shift -= zeros;
        if (shift > 60)
            return false;
        whole = mantissa >> shift;
        fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
    }
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    const auto nextDigit = [&fraction, shift, mask] {
        fraction *= 10;
        const auto digit = static_cast<char>('0' + (fraction >> shift));
        fraction &= mask;
        return digit;
    };

    char digits[SignificantDigits + 1];
    int n = 0;
    int exponent = -1;
    if (whole != 0) {
        char reversed[20];
        int count = 0;
        for (; whole != 0; whole /= 10)
            reversed[count++] = static_cast<char>('0' + whole % 10);
        exponent = count - 1;
        while (count > 0 && n <= SignificantDigits)
            digits[n++] = reversed[--count];
    } else {
        char digit = nextDigit();
        for (; digit == '0'; digit = nextDigit())
            --exponent;
        digits[n++] = digit;
    }
    while (n <= SignificantDigits)
        digits[n++] = nextDigit();
    result = RoundExact(digits, exponent);
    return true;
}

TSignificant SignificantOf(double value)
{
    TSignificant r;
    if (SignificantOfIntegers(value, r))
        return r;
    return SignificantOfExpansion(value);
}

using TDigitSource = TSignificant (*)(double);

// A finite value rounded to a number of decimals: its whole part, without leading zeros
// ("0" when there is none), then exactly that many decimals.
struct TDecimal {
    bool Negative = false;
    int Decimals = 0;
    QVarLengthArray<char, 48> Digits;

    int WholeSize() const { return static_cast<int>(Digits.size()) - Decimals; }
    bool Zero() const
    {
        return std::all_of(Digits.begin(), Digits.end(), [](char c) { return c == '0'; });
    }
};

TDecimal RoundDecimal(double value, int decimals, TDigitSource source)
{
    TDecimal r;
    r.Decimals = decimals;
    auto& all = r.Digits;
    if (value == 0) {
        all.append('0');
        all.insert(all.end(), decimals, '0');
        return r;
    }
    const TSignificant s = source(value);
    const int point = s.Exponent + 1; // digits before the decimal point
    const auto digitAt = [&s](int k) { return k >= 0 && k < SignificantDigits ? s.Digits[k] : '0'; };
    if (point <= 0)
        all.append('0');
    for (int k = 0; k < point; ++k)
        all.append(digitAt(k));
    for (int k = 0; k < decimals; ++k)
        all.append(digitAt(point + k));
    const int next = point + decimals;
    if (next >= 0 && next < SignificantDigits && s.Digits[next] >= '5' && !Increment(all.begin(), all.end()))
        all.insert(all.begin(), '1');
    if (all.size() > decimals + 1 && all.front() == '0')
        all.erase(all.begin());
    r.Negative = value < 0 && !r.Zero();
    return r;
}

// One section of a picture format: text before and after the number, and its digits.
struct TSection {
    QString Prefix, Suffix;
    int MinWhole = 0, MinDecimals = 0, MaxDecimals = 0;
    bool Groups = false;
};

TSection ParseSection(const QString& s)
{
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
}

// A picture format: the first section, and those for negative values and for zero when
// the pattern has them.
struct TPicture {
    TSection First, Negative, Zero;
    bool HasNegative = false, HasZero = false;
};

TPicture ParsePicture(const QString& pattern)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    TPicture r;
    r.First = ParseSection(sections.value(0));
    r.HasNegative = sections.size() > 1 && !sections.at(1).isEmpty();
    if (r.HasNegative)
        r.Negative = ParseSection(sections.at(1));
    r.HasZero = sections.size() > 2 && !sections.at(2).isEmpty();
    if (r.HasZero)
        r.Zero = ParseSection(sections.at(2));
    return r;
}

// The reports format every cell with one of a few patterns: each is read once.
const TPicture& KnownPicture(const QString& pattern)
{
    struct TKnown {
        bool Used = false;
        QString Pattern;
        TPicture Picture;
    };
    thread_local std::array<TKnown, 4> known;
    thread_local std::size_t oldest = 0;
    for (const TKnown& k : known)
        if (k.Used && k.Pattern == pattern)
            return k.Picture;
    TKnown& k = known[oldest];
    oldest = (oldest + 1) % known.size();
    k = {true, pattern, ParsePicture(pattern)};
    return k.Picture;
}

// The default locale's separators, read again when it changes.
struct TSeparators {
    QString Decimal, Group;
};

const TSeparators& Separators()
{
    thread_local QLocale known;
    thread_local TSeparators separators{known.decimalPoint(), known.groupSeparator()};
    const QLocale now;
    if (now != known) {
        known = now;
        separators = {now.decimalPoint(), now.groupSeparator()};
    }
    return separators;
}

QString FormatPicture(const TPicture& picture, double value, TDigitSource source)
{
    const TDecimal first = RoundDecimal(value, picture.First.MaxDecimals, source);
    const TSection* section = &picture.First;
    bool minus = false;
    if (first.Zero() && picture.HasZero) {
        section = &picture.Zero;
    } else if (first.Negative) {
        if (picture.HasNegative)
            section = &picture.Negative;
        else
            minus = true;
    }
    // Never assigned: a QVarLengthArray of Qt 6.4 leaks the heap buffer it is moved onto.
    const bool again = section->MaxDecimals != picture.First.MaxDecimals;
    const TDecimal other = again ? RoundDecimal(value, section->MaxDecimals, source) : TDecimal();
    const TDecimal& d = again ? other : first;

    const char* const digits = d.Digits.constData();
    int wholeSize = d.WholeSize();
    if (wholeSize == 1 && digits[0] == '0' && section->MinWhole == 0)
        wholeSize = 0;
    const int padding = std::max(0, section->MinWhole - wholeSize);
    int fractionSize = d.Decimals;
    while (fractionSize > section->MinDecimals && digits[d.WholeSize() + fractionSize - 1] == '0')
        --fractionSize;
    const TSeparators& separators = Separators();

    const int wholeDigits = padding + wholeSize;
    const int groups = section->Groups && wholeDigits > 0 ? (wholeDigits - 1) / 3 : 0;
    const qsizetype size = (minus ? 1 : 0) + section->Prefix.size() + wholeDigits + groups * separators.Group.size() +
                           (fractionSize > 0 ? separators.Decimal.size() + fractionSize : 0) + section->Suffix.size();
    // Written in place: one allocation per figure.
    QString r(size, Qt::Uninitialized);
    QChar* out = r.data();
    const auto put = [&out](const QString& text) { out = std::copy(text.cbegin(), text.cend(), out); };
    if (minus)
        *out++ = QLatin1Char('-');
    put(section->Prefix);
    const char* const wholeStart = digits + (d.WholeSize() - wholeSize);
    for (int k = 0; k < wholeDigits; ++k) {
        if (groups > 0 && k > 0 && (wholeDigits - k) % 3 == 0)
            put(separators.Group);
        *out++ = QLatin1Char(k < padding ? '0' : wholeStart[k - padding]);
    }
    if (fractionSize > 0) {
        put(separators.Decimal);
        const char* const fraction = digits + d.WholeSize();
        for (int k = 0; k < fractionSize; ++k)
            *out++ = QLatin1Char(fraction[k]);
    }
    put(section->Suffix);
    return r;
}

// "%n": grouped thousands and two decimals.
QString NumberText(double value)
{
    static const TPicture grouped = ParsePicture(QStringLiteral("#,##0.00"));
    return FormatPicture(grouped, value, SignificantOf);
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
    return FormatPicture(KnownPicture(pattern), value, SignificantOf);
}

QString FormatFloatByExpansion(const QString& pattern, double value)
{
    CheckFloat(value);
    return FormatPicture(ParsePicture(pattern), value, SignificantOfExpansion);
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
