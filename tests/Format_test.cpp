/*
 * Tests of the number display: `Format` with `%n` and the integer and text specifiers,
 * `FormatFloat` with picture patterns, and `StrToInt`. Where no `LocaleGuard` is in scope the
 * expected text uses a comma for decimals and a dot for groups; a `LocaleGuard` switches to United
 * States English for its scope only. Most values round half away from zero on their
 * 18-significant-digit expansion, not on the binary value. `NumberDisplayCLocale` also changes the
 * C library's `LC_NUMERIC` and `LOCPATH` in `SetUp` and puts both back in `TearDown`.
 * `FormatFloat` is checked against `FormatFloatByExpansion` over tens of thousands of values.
 */
#include "Errors.h"
#include "Format.h"
#include "LocaleGuard.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// One value with its expected `%n` text in each of the two locales; shared by the regional test
// and the C-locale test.
struct NumeroCaso {
    double Valor;
    const char* Brasil;
    const char* EstadosUnidos;
};

// Negative values that round to zero show no minus sign (-0.004 gives 0,00). 999.995 carries into
// a new group (1.000,00). 123456789012345678901.0 is stored as 123456789012345683968, whose 18
// significant digits end in 684, so zeros follow them.
const NumeroCaso CasosNumero[] = {
    {0.0, "0,00", "0.00"},
    {-0.0, "0,00", "0.00"},
    {-0.004, "0,00", "0.00"},
    {-0.005, "-0,01", "-0.01"},
    {3.125, "3,13", "3.13"},
    {26.875, "26,88", "26.88"},
    {0.675, "0,68", "0.68"}, // 0.67500000000000004 in binary
    {999.995, "1.000,00", "1,000.00"},
    {3200.0, "3.200,00", "3,200.00"},
    {31415.926535897932, "31.415,93", "31,415.93"},
    {-1234567.891, "-1.234.567,89", "-1,234,567.89"},
    {533.3333333333334, "533,33", "533.33"},
    {1e13, "10.000.000.000.000,00", "10,000,000,000,000.00"},
    {0.0049999, "0,00", "0.00"},
    {123456789012345678901.0, "123.456.789.012.345.684.000,00", "123,456,789,012,345,684,000.00"},
};

} // namespace

TEST(NumberDisplay, FormatsWithRegionalSeparatorsAndHalvesAwayFromZero)
{
    for (const NumeroCaso& caso : CasosNumero) {
        EXPECT_EQ(Format("%n", caso.Valor), QString::fromUtf8(caso.Brasil)) << caso.Valor;
        // Built after the first expectation so that one runs in the default locale; it is
        // destroyed at the end of each pass.
        LocaleGuard eua(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(Format("%n", caso.Valor), QString::fromUtf8(caso.EstadosUnidos)) << caso.Valor;
    }
}

// The C library's numeric locale is the program's business, not the display's: under
// one whose decimal point is a two-byte character (U+066B in ps_AF) the figures are the
// same. The locale is built for the test, so the machine needs only localedef.
class NumberDisplayCLocale : public ::testing::Test {
protected:
    // Stops the test with a skip, not a failure, when `localedef` cannot be found.
    void SetUp() override
    {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            GTEST_SKIP() << "localedef is not installed (package locales): no ps_AF locale to test under";
        ASSERT_TRUE(Pasta.isValid());
        // The exit status is not checked; a failed build shows up at the `setlocale` assertion
        // below.
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("ps_AF"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), Pasta.filePath(QStringLiteral("ps_AF.UTF-8"))});
        // Whether `LOCPATH` existed is kept apart from its value, so that `TearDown` unsets a
        // variable that was absent instead of setting it empty.
        const char* antes = std::getenv("LOCPATH");
        LocpathAntes = antes ? std::string(antes) : std::string();
        TinhaLocpath = antes != nullptr;
        ::setenv("LOCPATH", Pasta.path().toLocal8Bit().constData(), 1);
        // Copied into a `std::string` because the pointer `setlocale` returns may be overwritten
        // by the next `setlocale` call.
        NumericoAntes = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_NE(std::setlocale(LC_NUMERIC, "ps_AF.UTF-8"), nullptr) << "localedef did not build ps_AF.UTF-8";
        // Proves the locale really has a multi-byte decimal point before any figure is compared.
        ASSERT_STREQ(std::localeconv()->decimal_point, "\xd9\xab");
    }

    // Runs even after a skip in `SetUp`, so each field holds a usable default until `SetUp`
    // records the real value.
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, NumericoAntes.c_str());
        if (TinhaLocpath)
            ::setenv("LOCPATH", LocpathAntes.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }

    QTemporaryDir Pasta;
    // "C" is restored if `SetUp` stops before reading the current numeric locale.
    std::string NumericoAntes = "C";
    std::string LocpathAntes;
    bool TinhaLocpath = false;
};

// The same table must come out unchanged, so the display does not depend on the C library's
// decimal point.
TEST_F(NumberDisplayCLocale, DigitsDoNotFollowTheCLibrarysDecimalPoint)
{
    for (const NumeroCaso& caso : CasosNumero)
        EXPECT_EQ(Format("%n", caso.Valor), QString::fromUtf8(caso.Brasil)) << caso.Valor;
    EXPECT_EQ(FormatFloat("0.##", 3.125), "3,13");
    EXPECT_EQ(FormatFloat("#,##0.00;-#,##0.00", -1234.5), "-1.234,50");
}

TEST(NumberDisplay, RoundsTheEighteenDigitExpansionNotTheBinaryValue)
{
    // 2.675 is 2.67499999999999982236431605997495353221893310546875 in binary; to 18
    // significant digits that is 2.67499999999999982, which rounds down.
    EXPECT_EQ(Format("%n", 2.675), "2,67");
    // 1.005 is 1.00499999999999989...: down as well.
    EXPECT_EQ(Format("%n", 1.005), "1,00");
    // 0.125 is exact: a true half goes away from zero.
    EXPECT_EQ(Format("%n", 0.125), "0,13");
    // The negative half mirrors the positive one: away from zero means more negative.
    EXPECT_EQ(Format("%n", -0.125), "-0,13");
}

// Between 10^15 and 2^50 a double steps by 1/8, so .125 and .625 are true halves at the
// eighteenth significant digit; there, as in the second step, a half goes away from
// zero, on every path a figure is shown by.
TEST(NumberDisplay, HalvesAtTheEighteenthDigitGoAwayFromZero)
{
    const struct {
        double Valor;
        const char* Agrupado; // "%n", and the fields' display
        const char* Edicao;   // a field's editable text
    } casos[] = {
        {1000000000000000.125, "1.000.000.000.000.000,13", "1000000000000000,13"},
        {1000000000000000.625, "1.000.000.000.000.000,63", "1000000000000000,63"},
        {1000000000000000.375, "1.000.000.000.000.000,38", "1000000000000000,38"},
        {1000000000000000.875, "1.000.000.000.000.000,88", "1000000000000000,88"},
        {1098765432109876.125, "1.098.765.432.109.876,13", "1098765432109876,13"},
        {1125899906842623.625, "1.125.899.906.842.623,63", "1125899906842623,63"},
        {-1000000000000000.125, "-1.000.000.000.000.000,13", "-1000000000000000,13"},
        {-1125899906842623.625, "-1.125.899.906.842.623,63", "-1125899906842623,63"},
        // Just below 10^15 the eighteen digits are exact: only the second step rounds.
        {999999999999999.875, "999.999.999.999.999,88", "999999999999999,88"},
        {999999999999999.625, "999.999.999.999.999,63", "999999999999999,63"},
    };
    // Each value goes through every display path: `%n` alone, followed by a percent sign, after
    // literal text, the fields' grouped pattern, and the ungrouped editing pattern `0.##`.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Agrupado);
        const QString agrupado = QString::fromLatin1(c.Agrupado);
        // For 1000000000000000.125 the 18 digits round the trailing half up to .13, and the second
        // rounding to two decimals keeps .13.
        EXPECT_EQ(Format("%n", c.Valor), agrupado);
        EXPECT_EQ(Format("%n%%", c.Valor), agrupado + "%");
        EXPECT_EQ(Format("r2 = %n", c.Valor), "r2 = " + agrupado);
        EXPECT_EQ(FormatFloat(NumberDisplayFormat, c.Valor), agrupado);
        EXPECT_EQ(FormatFloat("0.##", c.Valor), QString::fromLatin1(c.Edicao));
    }
}

TEST(NumberDisplay, PercentAndSurroundingText)
{
    // Literal text around `%n` is copied as it stands, accents included, and `%%` becomes one
    // percent sign.
    EXPECT_EQ(Format(QString::fromUtf8("Taxa de obstrução do secundário (Tx) = %n%%"), 26.875),
              QString::fromUtf8("Taxa de obstrução do secundário (Tx) = 26,88%"));
    EXPECT_EQ(Format("d = %n", -40.0), "d = -40,00");
}

// A figure that is not finite has no text: both number formats stop with the
// floating-point error, as the arithmetic does.
TEST(NumberDisplay, NonFiniteFiguresRaiseTheFloatingPointError)
{
    const double infinito = std::numeric_limits<double>::infinity();
    const struct {
        double Valor;
        const char* Erro;
    } casos[] = {
        {infinito, "Floating point overflow"},
        {-infinito, "Floating point overflow"},
        {std::nan(""), "Invalid floating point operation"},
        {-std::nan(""), "Invalid floating point operation"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Valor);
        // The unary plus turns each capture-less lambda into a plain function pointer, so the
        // braced list has a single element type.
        for (const auto& formatar :
             {+[](double v) { return Format("Sag1 = %n", v); }, +[](double v) { return Format("%n%%", v); },
              +[](double v) { return FormatFloat("#,##0.00;-#,##0.00", v); },
              +[](double v) { return FormatFloat("0.##", v); }}) {
            // Any returned text fails the case; only the exception with the expected message
            // passes.
            try {
                const QString texto = formatar(c.Valor);
                ADD_FAILURE() << "shown as " << texto.toStdString();
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), c.Erro);
            }
        }
    }
}

TEST(NumberDisplay, IntegerAndTextFormats)
{
    // Width 2 pads with spaces on the left and never cuts a longer number: 123 stays "123".
    EXPECT_EQ(Format("%2.0d", 1), " 1");
    EXPECT_EQ(Format("%2.0d", 12), "12");
    EXPECT_EQ(Format("%2.0d", 123), "123");
    EXPECT_EQ(Format("%2.0d", 0), " 0");
    EXPECT_EQ(Format(QString::fromUtf8("Número de glare stops = %.2d"), 2),
              QString::fromUtf8("Número de glare stops = 02"));
    // The precision counts digits only, so -3 becomes "-03" and the sign is extra.
    EXPECT_EQ(Format("%.2d", -3), "-03");
    EXPECT_EQ(Format("%d", 32767), "32767");
    EXPECT_EQ(Format("mailto:%s", QString("a@b.example")), "mailto:a@b.example");
    // A floating value given to `%d` is refused with `EConvertError`.
    EXPECT_THROW(Format("%d", 1.5), EConvertError);
}

TEST(NumberDisplay, PictureFormats)
{
    struct Caso {
        const char* Padrao;
        double Valor;
        const char* Brasil;
        const char* EstadosUnidos;
    };
    // After the semicolon is the negative section; -0.001 rounds to zero and takes the positive
    // section, so there is no minus sign. `0.##` drops trailing zeros and the decimal sign when no
    // decimals remain: 1000 gives "1000" and 0.001 gives "0". `00` means at least two digits.
    const Caso casos[] = {
        {"#,##0.00;-#,##0.00", 0.0, "0,00", "0.00"},
        {"#,##0.00;-#,##0.00", -0.001, "0,00", "0.00"},
        {"#,##0.00;-#,##0.00", 1000.0, "1.000,00", "1,000.00"},
        {"#,##0.00;-#,##0.00", -1234.5, "-1.234,50", "-1,234.50"},
        {"#,##0.00;-#,##0.00", 3.125, "3,13", "3.13"},
        {"0.##", 123.456, "123,46", "123.46"},
        {"0.##", 1000.0, "1000", "1000"},
        {"0.##", 0.5, "0,5", "0.5"},
        {"0.##", -2.1, "-2,1", "-2.1"},
        {"0.##", 0.001, "0", "0"},
        {"00", 2.0, "02", "02"},
        {"00", 12.0, "12", "12"},
        {"00", 123.0, "123", "123"},
        {"00", -3.0, "-03", "-03"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(FormatFloat(caso.Padrao, caso.Valor), caso.Brasil) << caso.Padrao << " " << caso.Valor;
        LocaleGuard eua(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(FormatFloat(caso.Padrao, caso.Valor), caso.EstadosUnidos) << caso.Padrao << " " << caso.Valor;
    }
}

// FormatFloat takes a shorter road than FormatFloatByExpansion for most values; every
// text must be the same, on halves, on values a hair either side of a rounding boundary,
// where the two roundings meet (10^15 and up), at the ends of the shorter road's reach
// (2^-60, 2^64), on subnormals and far outside it.
TEST(NumberDisplay, PictureFormatsGiveTheTextOfTheWholeExpansion)
{
    std::vector<double> valores;
    const std::vector<double> metades = {0.0,   0.005, 0.015, 0.045,  0.5,     0.675, 0.995,
                                         1.005, 2.675, 9.995, 99.995, 999.995, 0.125, 0.9999999999999999};
    const std::vector<double> pequenos = {0.00390625,
                                          0.0039,
                                          0.001,
                                          1e-5,
                                          1e-18,
                                          8.673617379884035e-19,
                                          4.336808689942018e-19,
                                          1e-300,
                                          5e-324,
                                          2.2250738585072014e-308};
    const std::vector<double> grandes = {999999999999999.875,
                                         1e15,
                                         1000000000000000.125,
                                         1125899906842623.625,
                                         4503599627370496.5,
                                         9007199254740993.0,
                                         1e16,
                                         1e17,
                                         1e18,
                                         9.999999999999999e18,
                                         1e19,
                                         18446744073709551616.0,
                                         36893488147419103232.0,
                                         1e20,
                                         123456789012345678901.0,
                                         1e300,
                                         std::numeric_limits<double>::max(),
                                         32767.0,
                                         12345.678};
    for (const auto* grupo : {&metades, &pequenos, &grandes})
        for (const double v : *grupo)
            for (const double u : {v, std::nextafter(v, 0.0), std::nextafter(v, 2 * v + 1)})
                if (std::isfinite(u)) {
                    valores.push_back(u);
                    valores.push_back(-u);
                }
    valores.push_back(-0.0);
    // Figures as the reports show them: hundredths, thousandths, eighths and halves.
    for (int k = -3000; k <= 3000; ++k) {
        valores.push_back(k / 100.0);
        valores.push_back(k / 1000.0 + 0.0005);
        valores.push_back(k * 1234.5 / 8);
    }
    // And any double at all.
    std::mt19937_64 sorteio(20240601);
    while (valores.size() < 40000) {
        // Raw 64-bit patterns reach every exponent; NaNs and infinities among them are skipped.
        const std::uint64_t bits = sorteio();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            valores.push_back(v);
        // A 53-bit integer scaled by 2 to a power from -110 to 39 keeps the values mostly within
        // the faster path's reach.
        valores.push_back(std::ldexp(static_cast<double>(sorteio() >> 11), static_cast<int>(sorteio() % 150) - 110));
    }
    // The patterns include an empty one, three sections, literal text around the digits, and more
    // digits than a double holds.
    const char* const padroes[] = {"#,##0.00;-#,##0.00",
                                   "00",
                                   "0.##",
                                   "0.000",
                                   "#",
                                   "#,##0",
                                   "0.00;(0.00);zero",
                                   "R$ #,##0.00 un", // the usual
                                   "#.#",
                                   "000000.0000000000",
                                   "",
                                   "0.0;-0",
                                   "0.#########################",
                                   "0000000000000000000000.0"};
    for (const char* padrao : padroes) {
        SCOPED_TRACE(padrao);
        int diferentes = 0;
        for (const double v : valores) {
            const QString curto = FormatFloat(padrao, v);
            const QString longo = FormatFloatByExpansion(padrao, v);
            // Only the first five mismatches of a pattern are printed; the count still covers
            // every value.
            if (curto != longo && ++diferentes <= 5)
                ADD_FAILURE() << std::setprecision(17) << v << ": " << curto.toStdString() << " against "
                              << longo.toStdString();
        }
        EXPECT_EQ(diferentes, 0);
    }
    // Non-finite input is refused by `FormatFloatByExpansion` with a distinct exception type:
    // `EOverflow` for either infinity, `EInvalidOp` for NaN.
    const double infinito = std::numeric_limits<double>::infinity();
    EXPECT_THROW(FormatFloatByExpansion("0.00", infinito), EOverflow);
    EXPECT_THROW(FormatFloatByExpansion("0.00", -infinito), EOverflow);
    EXPECT_THROW(FormatFloatByExpansion("0.00", std::nan("")), EInvalidOp);
}

TEST(Conversions, ReadWholeNumbersAndRefuseTheRest)
{
    EXPECT_EQ(StrToInt("150"), 150);
    try {
        StrToInt("");
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the rejected text, here empty between the quotes.
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    // Eleven digits lie beyond the range of `int`, so the conversion fails instead of wrapping.
    EXPECT_THROW(StrToInt("99999999999"), EConvertError);
}
