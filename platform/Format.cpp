/*
 * Turns numbers into text and text into integers, using the default QLocale's separators.
 * RoundDecimal rounds a double to a fixed number of decimals by working on its digit string, and
 * both the "%n" placeholder and FormatFloat's patterns build their text from its result. Each
 * Format overload accepts one argument type and throws EConvertError when a placeholder's letter
 * does not match it. StrToInt throws the same error on any text that TryStrToInt rejects.
 */
#include "Format.h"

#include "Errors.h"
#include "FloatCheck.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

// A finite value as decimal digits, rounded to a number of decimals with halves away
// from zero. The rounding works on the value's decimal expansion to 18 significant
// digits, so 3.125 rounds to 3.13 and 0.675 (0.67500000000000004...) to 0.68.
struct TDecimal {
    bool Negativo = false;
    QString Inteiro;  // no leading zeros, "0" when empty
    QString Fracao;   // exactly the requested decimals

    // An empty fraction counts as all zeros, so a value rounded to 0 decimals is zero when its
    // integer part is "0".
    bool Zero() const { return Inteiro == QLatin1String("0") && Fracao.count(QLatin1Char('0')) == Fracao.size(); }
};

TDecimal RoundDecimal(double valor, int decimais)
{
    TDecimal r;
    QString inteiro, fracao;
    if (valor == 0) {
        inteiro = QStringLiteral("0");
    } else {
        // Never the printf family: it follows the C library's LC_NUMERIC.
        char buf[64];
        // Seventeen digits after the point give 18 significant digits: 3.125 becomes
        // "3.12500000000000000e+00", and 0.0456 has exponent -2.
        const auto fim = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 17).ptr;
        const QString texto = QString::fromLatin1(buf, static_cast<int>(fim - buf));
        const int posE = texto.indexOf(QLatin1Char('e'));
        // The leading digit joined to the digits after the point: "312500000000000000" for 3.125.
        const QString digitos = texto.left(1) + texto.mid(2, posE - 2);
        const int expoente = texto.mid(posE + 1).toInt();
        const int ponto = expoente + 1; // digits before the decimal point
        // Exponent -2 gives ponto -1, so one zero goes before the digits and 0.0456 gets the
        // fraction "0456...".
        if (ponto <= 0) {
            inteiro = QStringLiteral("0");
            fracao = QString(-ponto, QLatin1Char('0')) + digitos;
        } else if (ponto >= digitos.size()) {
            inteiro = digitos + QString(ponto - digitos.size(), QLatin1Char('0'));
        } else {
            inteiro = digitos.left(ponto);
            fracao = digitos.mid(ponto);
        }
    }
    // Only the first dropped digit decides, and the digits are those of the absolute value, so
    // halves round away from zero for both signs. For 3.125 at 2 decimals that digit is '5'.
    const bool sobe = fracao.size() > decimais && fracao.at(decimais) >= QLatin1Char('5');
    fracao = fracao.left(decimais).leftJustified(decimais, QLatin1Char('0'));
    if (sobe) {
        QString todos = inteiro + fracao;
        // The carry runs over the joined digits: "99" and "99" become "9999", every 9 turns to 0,
        // none is left, and a leading 1 gives "10000".
        int k = todos.size() - 1;
        while (k >= 0 && todos.at(k) == QLatin1Char('9')) {
            todos[k] = QLatin1Char('0');
            --k;
        }
        if (k < 0)
            todos.prepend(QLatin1Char('1'));
        else
            todos[k] = QChar(todos.at(k).unicode() + 1);
        // The split counts decimals from the right, so the integer part may grow by a digit:
        // "10000" gives "100" and "00".
        inteiro = todos.left(todos.size() - decimais);
        fracao = todos.right(decimais);
    }
    while (inteiro.size() > 1 && inteiro.at(0) == QLatin1Char('0'))
        inteiro.remove(0, 1);
    r.Inteiro = inteiro;
    r.Fracao = fracao;
    // The sign is dropped when the rounded digits are zero, so -0.001 at 2 decimals gives "0.00".
    r.Negativo = valor < 0 && !r.Zero();
    return r;
}

QString GroupThousands(const QString& inteiro)
{
    // A separator goes before each digit whose count of digits to its right is a multiple of
    // three: "1234567" becomes 1,234,567 where the separator is ','.
    const QString separador = QLocale().groupSeparator();
    QString r;
    const int n = inteiro.size();
    for (int k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0)
            r += separador;
        r += inteiro.at(k);
    }
    return r;
}

// "%n": grouped thousands and two decimals.
QString NumberText(double valor)
{
    const TDecimal d = RoundDecimal(valor, 2);
    // With ',' grouping and '.' as the point, -1234.5 gives "-1,234.50".
    return (d.Negativo ? QStringLiteral("-") : QString()) + GroupThousands(d.Inteiro) + QLocale().decimalPoint() + d.Fracao;
}

[[noreturn]] void InvalidFormat(const QString& fmt)
{
    throw EConvertError("Format '" + fmt.toStdString() + "' invalid or incompatible with argument");
}

// Walks a format with one kind of argument; `argumento` turns each placeholder into text.
template <typename TConverter>
QString FormatEach(const QString& fmt, QChar tipo, TConverter argumento)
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
        bool esquerda = false;
        if (j < fmt.size() && fmt.at(j) == QLatin1Char('-')) {
            esquerda = true;
            ++j;
        }
        int largura = 0;
        while (j < fmt.size() && fmt.at(j).isDigit())
            largura = largura * 10 + fmt.at(j++).digitValue();
        int precisao = -1;
        if (j < fmt.size() && fmt.at(j) == QLatin1Char('.')) {
            precisao = 0;
            ++j;
            while (j < fmt.size() && fmt.at(j).isDigit())
                precisao = precisao * 10 + fmt.at(j++).digitValue();
        }
        if (j >= fmt.size() || fmt.at(j).toLower() != tipo)
            InvalidFormat(fmt);
        QString texto = argumento(precisao);
        // Width only pads with spaces, on the right when '-' was given; longer text is never cut.
        if (texto.size() < largura)
            texto = esquerda ? texto.leftJustified(largura) : texto.rightJustified(largura);
        r += texto;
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
    // Precision is ignored: "%n" gives two decimals whatever it says.
    return FormatEach(fmt, QLatin1Char('n'), [value](int) { return NumberText(value); });
}

QString Format(const QString& fmt, int value)
{
    return FormatEach(fmt, QLatin1Char('d'), [value](int precisao) {
        // Goes through long long, so the absolute value of the smallest int does not overflow;
        // "%.4d" with -7 gives "-0007".
        QString digitos = QString::number(std::abs(static_cast<long long>(value)));
        if (digitos.size() < precisao)
            digitos = digitos.rightJustified(precisao, QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digitos : digitos;
    });
}

QString Format(const QString& fmt, const QString& value)
{
    // Precision cuts the text: "%.3s" with "abcdef" gives "abc".
    return FormatEach(fmt, QLatin1Char('s'), [&value](int precisao) { return precisao >= 0 ? value.left(precisao) : value; });
}

QString FormatFloat(const QString& pattern, double value)
{
    CheckFloat(value);

    const QStringList secoes = pattern.split(QLatin1Char(';'));
    struct Secao {
        QString Prefixo, Sufixo;
        int MinInteiro = 0, MinDecimais = 0, MaxDecimais = 0;
        bool Agrupa = false;
    };
    // A section is a prefix, then a run of '0', '#', ',' and '.', then a suffix. "#,##0.00"
    // groups, needs 1 integer digit and has 2 decimals, both required; in "0.0#" only the first of
    // the 2 decimals is required.
    auto ler = [](const QString& s) {
        Secao r;
        int k = 0;
        auto ehNumero = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.'); };
        while (k < s.size() && !ehNumero(s.at(k)))
            r.Prefixo += s.at(k++);
        bool fracao = false;
        for (; k < s.size() && ehNumero(s.at(k)); ++k) {
            const QChar c = s.at(k);
            if (c == QLatin1Char('.'))
                fracao = true;
            else if (c == QLatin1Char(','))
                r.Agrupa = true;
            else if (!fracao && c == QLatin1Char('0'))
                ++r.MinInteiro;
            else if (fracao) {
                ++r.MaxDecimais;
                if (c == QLatin1Char('0'))
                    r.MinDecimais = r.MaxDecimais;
            }
        }
        r.Sufixo = s.mid(k);
        return r;
    };

    const Secao primeira = ler(secoes.value(0));
    // Sections are "positive;negative;zero", and zero is judged on the value rounded by the first
    // section: 0.004 with "0.00;;nil" picks the third section.
    TDecimal d = RoundDecimal(value, primeira.MaxDecimais);
    const bool zero = d.Zero();

    Secao secao = primeira;
    bool sinal = false;
    if (zero && secoes.size() > 2 && !secoes.at(2).isEmpty()) {
        secao = ler(secoes.at(2));
    } else if (d.Negativo) {
        // A negative section replaces the minus sign: -3.456 with "0.00;(0.00)" gives "(3.46)",
        // and with "0.00" alone it gives "-3.46".
        if (secoes.size() > 1 && !secoes.at(1).isEmpty())
            secao = ler(secoes.at(1));
        else
            sinal = true;
    }
    if (secao.MaxDecimais != primeira.MaxDecimais)
        d = RoundDecimal(value, secao.MaxDecimais);

    QString fracao = d.Fracao;
    // Optional trailing zeros are dropped: "0.##" writes 2.50 as "2.5" and 2.00 as "2", with no
    // decimal point.
    while (fracao.size() > secao.MinDecimais && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    QString inteiro = d.Inteiro;
    // Without a '0' before the point, a zero integer part vanishes: "#.##" writes 0.5 as ".5".
    if (inteiro == QLatin1String("0") && secao.MinInteiro == 0)
        inteiro.clear();
    if (inteiro.size() < secao.MinInteiro)
        inteiro = inteiro.rightJustified(secao.MinInteiro, QLatin1Char('0'));
    if (secao.Agrupa)
        inteiro = GroupThousands(inteiro);

    QString r = secao.Prefixo + inteiro;
    if (!fracao.isEmpty())
        r += QLocale().decimalPoint() + fracao;
    r += secao.Sufixo;
    return sinal ? QLatin1Char('-') + r : r;
}

bool TryStrToInt(const QString& text, int& value)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    for (int k = 0; k < s.size(); ++k) {
        const QChar c = s.at(k);
        const bool sinal = k == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        // QChar::isDigit also accepts non-ASCII digits, which the code-point check rejects; a sign
        // is allowed only in first place.
        if (!sinal && !(c.isDigit() && c.unicode() < 128))
            return false;
    }
    bool ok = false;
    const int v = s.toInt(&ok);
    // Out-of-range text such as "99999999999", or a lone sign, fails here and leaves value
    // unchanged.
    if (!ok)
        return false;
    value = v;
    return true;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + text.toStdString() + "' is not a valid integer value");
    return v;
}
