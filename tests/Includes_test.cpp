// The sources' includes: where two folders have a unit of the same name, every include
// from outside those folders names the folder (a bare name would pick one by
// include-folder order), and the layers include one way only.
#include <gtest/gtest.h>

#include <algorithm>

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

// Each layer with the folders it may include from; tests and benchmarks may include any.
struct TCamada {
    const char* Pasta;
    QStringList Permitidas;
};

const TCamada Camadas[] = {
    {"platform", {"platform"}},
    {"designer/model", {"designer/model", "platform"}},
    {"shared", {"shared", "platform"}},
    {"launcher", {"launcher", "shared", "platform"}},
    {"designer", {"designer", "designer/model", "shared", "platform"}},
};

// The source folder a path lies in, as the layers name it: the deepest that matches.
QString PastaDe(const QString& caminho)
{
    const QString relativo = QDir(QStringLiteral(VORLANE_SOURCE_DIR)).relativeFilePath(caminho);
    QString melhor;
    for (const TCamada& camada : Camadas) {
        const QString pasta = QString::fromLatin1(camada.Pasta);
        if (relativo.startsWith(pasta + QLatin1Char('/')) && pasta.size() > melhor.size())
            melhor = pasta;
    }
    return melhor;
}

TEST(Includes, LayersIncludeOneWay)
{
    const QDir raiz(QStringLiteral(VORLANE_SOURCE_DIR));
    // The folders the build searches, after the including file's own.
    const QStringList procura = {QStringLiteral("platform"), QStringLiteral("designer/model"), QStringLiteral("shared"),
                                 QStringLiteral("launcher"), QStringLiteral("designer"), QString()};
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+([\"<])([^\">]+)[\">]"),
                                     QRegularExpression::MultilineOption);
    QStringList contrarios;
    int vistos = 0;
    for (const QString& fonte : Fontes()) {
        const QString pasta = PastaDe(fonte);
        if (pasta.isEmpty())
            continue; // tests and benchmarks
        const auto camada = std::find_if(std::begin(Camadas), std::end(Camadas),
                                         [&pasta](const TCamada& c) { return pasta == QLatin1String(c.Pasta); });
        QFile arquivo(fonte);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << fonte.toStdString();
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto m = include.globalMatch(texto); m.hasNext();) {
            const auto achado = m.next();
            const QString nome = achado.captured(2);
            QString alvo;
            if (achado.captured(1) == QLatin1String("<")) {
                // The model is plain C++: no Qt at all.
                if (pasta == QLatin1String("designer/model") && nome.startsWith(QLatin1Char('Q')))
                    contrarios << raiz.relativeFilePath(fonte) + QStringLiteral(": <") + nome + QLatin1Char('>');
                continue;
            }
            if (QFileInfo::exists(QFileInfo(fonte).absoluteDir().filePath(nome)))
                alvo = QFileInfo(fonte).absoluteDir().filePath(nome);
            for (const QString& p : procura)
                if (alvo.isEmpty() && QFileInfo::exists(raiz.filePath(p.isEmpty() ? nome : p + QLatin1Char('/') + nome)))
                    alvo = raiz.filePath(p.isEmpty() ? nome : p + QLatin1Char('/') + nome);
            if (alvo.isEmpty())
                continue; // generated (moc) or not ours
            ++vistos;
            if (!camada->Permitidas.contains(PastaDe(alvo)))
                contrarios << raiz.relativeFilePath(fonte) + QStringLiteral(": ") + nome;
        }
        // The model's units may use the run-time library's errors and float checks only.
        if (pasta == QLatin1String("designer/model"))
            for (auto m = include.globalMatch(texto); m.hasNext();) {
                const QString nome = m.next().captured(2);
                if (QFileInfo::exists(raiz.filePath(QStringLiteral("platform/") + nome))
                    && nome != QLatin1String("Errors.h") && nome != QLatin1String("FloatCheck.h"))
                    contrarios << raiz.relativeFilePath(fonte) + QStringLiteral(": ") + nome;
            }
    }
    ASSERT_GT(vistos, 100) << "the tree was not found";
    EXPECT_TRUE(contrarios.isEmpty()) << contrarios.join(QStringLiteral(", ")).toStdString();
}

} // namespace
