// The platform's own texts: each stands once, in the table, and the errors say them in
// full.
#include "PlatformTexts.h"

#include "Errors.h"
#include "Format.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace {

// No other source of the platform writes a table text again, whole or in the pieces round
// its "%s".
TEST(PlatformTexts, EachTextIsWrittenOnlyInTheTable)
{
    // Every .h and .cpp under platform/ is collected, subfolders included. Requiring more than 20
    // files makes a wrong source folder fail the test instead of passing with nothing read.
    const QDir raiz(QDir(QStringLiteral(VORLANE_SOURCE_DIR)).filePath(QStringLiteral("platform")));
    QStringList fontes;
    QDirIterator it(raiz.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        fontes << it.next();
    ASSERT_GT(fontes.size(), 20) << "the platform was not found";

    QStringList repetidos;
    for (const QString& fonte : fontes) {
        // The table's own header is the one place the texts may be written, so it is skipped. It
        // is found by its "/PlatformTexts.h" suffix.
        if (fonte.endsWith(QLatin1String("/PlatformTexts.h")))
            continue;
        QFile arquivo(fonte);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << fonte.toStdString();
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (const char* frase : PlatformText::All) {
            QString escrita = QString::fromUtf8(frase);
            // Quotes are escaped the way they are spelled inside a C++ string literal, so a text
            // holding quotes is searched for as it would be written in source. For example,
            // Destination "Fila" becomes Destination \"Fila\".
            escrita.replace(QLatin1Char('"'), QLatin1String("\\\""));
            // A text is split at each "%s" and every piece is searched for alone. Pieces shorter
            // than 8 characters after trimming are ignored: for "'%s' is not a valid floating
            // point value" only the part after the placeholder is searched, not the lone quote.
            for (const QString& pedaco : escrita.split(QStringLiteral("%s")))
                if (pedaco.trimmed().size() >= 8 && texto.contains(pedaco))
                    repetidos << raiz.relativeFilePath(fonte) + QStringLiteral(": ") + pedaco;
        }
    }
    EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(QStringLiteral(", ")).toStdString();
}

TEST(PlatformTexts, TheErrorsSayTheirTextsInFull)
{
    // Runs the callable and returns what() of the std::exception it throws. If nothing is thrown,
    // the value "nothing raised" fails the comparison with a readable text rather than an empty
    // one.
    const auto textoDe = [](const auto& raise) -> std::string {
        try {
            raise();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "nothing raised";
    };
    // Each case pairs a text produced by the code with its expected wording. Error codes without a
    // text of their own, like 42 or the system error 13, come out as "I/O error" and the number.
    // The last case passes "%s" as the argument itself, and it appears literally in the result.
    const struct {
        std::string Texto;
        std::string Esperado;
    } casos[] = {
        {textoDe([] { StrToInt(QStringLiteral("1x")); }), "'1x' is not a valid integer value"},
        {textoDe([] { Format(QStringLiteral("%q"), 1); }), "Format '%q' invalid or incompatible with argument"},
        {EOverflow().what(), "Floating point overflow"},
        {EInvalidOp().what(), "Invalid floating point operation"},
        {EInOutError(EInOutError::FileNotFound).what(), "File not found"},
        {EInOutError(EInOutError::DiskFull).what(), "Disk full"},
        {EInOutError(42).what(), "I/O error 42"},
        {EInOutError::FromSystemError(13).what(), "I/O error 13"},
        {EPrinter::NoDefaultPrinter().what(), "There is no default printer currently selected"},
        {PlatformText::With(PlatformText::NotAcceptingJobs, "Fila"), "Destination \"Fila\" is not accepting jobs."},
        {PlatformText::With(PlatformText::NotAFloat, "%s"), "'%s' is not a valid floating point value"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(caso.Texto, caso.Esperado);
}

} // namespace
