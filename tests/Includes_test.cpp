// Where two folders have a unit of the same name, every include from outside those
// folders names the folder: a bare name would pick one by include-folder order.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const char* const Pastas[] = {"designer", "launcher", "platform", "shared", "tests", "bench"};

QStringList Fontes()
{
    QStringList fontes;
    for (const char* pasta : Pastas) {
        QDirIterator it(QDir(QStringLiteral(VORLANE_SOURCE_DIR)).filePath(QString::fromLatin1(pasta)),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            fontes << it.next();
    }
    return fontes;
}

TEST(Includes, SharedNamesAreIncludedWithTheirFolder)
{
    const QStringList fontes = Fontes();
    // Header name -> the folders that hold one of that name.
    QMap<QString, QSet<QString>> pastasDoNome;
    for (const QString& fonte : fontes) {
        const QFileInfo info(fonte);
        if (info.suffix() == QLatin1String("h"))
            pastasDoNome[info.fileName()].insert(info.absolutePath());
    }
    ASSERT_GE(pastasDoNome.value(QStringLiteral("Principal.h")).size(), 2) << "the tree was not found";

    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                     QRegularExpression::MultilineOption);
    QStringList ambiguos;
    for (const QString& fonte : fontes) {
        QFile arquivo(fonte);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << fonte.toStdString();
        const QString texto = QString::fromUtf8(arquivo.readAll());
        const QString propria = QFileInfo(fonte).absolutePath();
        for (auto m = include.globalMatch(texto); m.hasNext();) {
            const QString nome = m.next().captured(1);
            const QSet<QString> pastas = pastasDoNome.value(nome);
            // A bare name is fine from its own folder, which the compiler searches first.
            if (!nome.contains(QLatin1Char('/')) && pastas.size() > 1 && !pastas.contains(propria))
                ambiguos << QDir(QStringLiteral(VORLANE_SOURCE_DIR)).relativeFilePath(fonte) + QStringLiteral(": ") + nome;
        }
    }
    EXPECT_TRUE(ambiguos.isEmpty()) << ambiguos.join(QStringLiteral(", ")).toStdString();
}

} // namespace
