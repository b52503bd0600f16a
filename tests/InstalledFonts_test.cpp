#include "InstalledFonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace {

struct TFace {
    const char* Windows;
    const char* Installed;
};

class InstalledFontsTest : public ::testing::TestWithParam<TFace> {};

// Each Windows face is handed over as the family installed for it, which Qt finds at
// once, and draws exactly as the Windows name did when fontconfig resolved it.
TEST_P(InstalledFontsTest, WindowsFaceResolvesToTheInstalledFamilyWithItsMetrics)
{
    const QString windows = QString::fromLatin1(GetParam().Windows);
    const QString installed = InstalledFamily(windows);
    EXPECT_EQ(installed, QString::fromLatin1(GetParam().Installed));
    EXPECT_TRUE(QFontDatabase::families().contains(installed));
    EXPECT_EQ(InstalledFamily(windows.toUpper()), installed);

    for (const bool bold : {false, true}) {
        QFont resolved(installed, 8);
        resolved.setBold(bold);
        QFont asked(windows, 8);
        asked.setBold(bold);
        // MS Sans Serif is a bitmap font fontconfig does not map to Liberation: asked for
        // directly, it would land on another face; its stand-in is Liberation Sans.
        if (windows == QLatin1String("MS Sans Serif"))
            asked = QFont(QStringLiteral("Liberation Sans"), 8, bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(QFontInfo(resolved).family(), QFontInfo(asked).family()) << GetParam().Windows;
        EXPECT_EQ(QFontInfo(resolved).bold(), bold);
        const QString texto = QStringLiteral("Diâmetro primário (D1): 1.234,56");
        EXPECT_EQ(QFontMetricsF(resolved).horizontalAdvance(texto), QFontMetricsF(asked).horizontalAdvance(texto))
            << GetParam().Windows;
        EXPECT_EQ(QFontMetricsF(resolved).height(), QFontMetricsF(asked).height()) << GetParam().Windows;
    }
}

const TFace Faces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};
INSTANTIATE_TEST_SUITE_P(Faces, InstalledFontsTest, ::testing::ValuesIn(Faces));

TEST(InstalledFonts, AFamilyWithoutAStandInIsLeftAsItIs)
{
    EXPECT_EQ(InstalledFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(InstalledFamily(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
    EXPECT_EQ(InstalledFamily(QString()), QString());
}

} // namespace
