#include "Cp1252.h"

#include "Beep.h"

namespace {

// 0x80 to 0x9F; the undefined positions keep their own value.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// The byte of a character, or -1 when the set has none.
int Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int k = 0; k < 32; ++k)
        if (Faixa80[k] == u)
            return 0x80 + k;
    return -1;
}

} // namespace

bool IsCp1252(QChar c)
{
    return Byte(c) >= 0;
}

bool IsCp1252(const QString& text)
{
    for (const QChar c : text)
        if (Byte(c) < 0)
            return false;
    return true;
}

std::string EncodeCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const int b = Byte(c);
        bytes += static_cast<char>(b >= 0 ? b : '?');
    }
    return bytes;
}

QString DecodeCp1252(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text += QChar(b >= 0x80 && b <= 0x9F ? Faixa80[b - 0x80] : char16_t(b));
    }
    return text;
}

TCp1252Validator::TCp1252Validator(QObject* parent) : QValidator(parent)
{}

QValidator::State TCp1252Validator::validate(QString& input, int& /*pos*/) const
{
    if (IsCp1252(input))
        return Acceptable;
    // The field undoes the edit; the beep says so, as a numeric field's refusal does.
    Beep();
    return Invalid;
}
