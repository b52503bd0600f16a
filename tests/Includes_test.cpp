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

// The platform's units, each with the platform units it includes (a unit is its .h and
// .cpp together; report/ units by their path from platform/).
QMap<QString, QSet<QString>> IncludesOfThePlatform()
{
    const QDir raiz(QDir(QStringLiteral(VORLANE_SOURCE_DIR)).filePath(QStringLiteral("platform")));
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                     QRegularExpression::MultilineOption);
    QMap<QString, QSet<QString>> unidades;
    QDirIterator it(raiz.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fonte = it.next();
        const QFileInfo info(fonte);
        const QString unidade = raiz.relativeFilePath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
        QFile arquivo(fonte);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        QSet<QString>& usadas = unidades[unidade];
        for (auto m = include.globalMatch(texto); m.hasNext();) {
            // A name is looked up beside the including file first, then from platform/.
            const QString nome = m.next().captured(1);
            QString alvo = info.dir().filePath(nome);
            if (!QFileInfo::exists(alvo))
                alvo = raiz.filePath(nome);
            const QFileInfo incluido(alvo);
            const QString outra = raiz.relativeFilePath(incluido.absolutePath() + QLatin1Char('/') + incluido.completeBaseName());
            if (outra != unidade)
                usadas.insert(incluido.exists() ? outra : QStringLiteral("outside:") + nome);
        }
    }
    return unidades;
}

// Inside the platform the units run one way: the run-time errors and the presentation of
// errors at the bottom, the application above them knowing no widget, and no unit
// reaching back up into the application or out of the platform.
TEST(Includes, ThePlatformsUnitsRunOneWay)
{
    const QMap<QString, QSet<QString>> unidades = IncludesOfThePlatform();
    ASSERT_TRUE(unidades.contains(QStringLiteral("Application"))) << "the platform was not found";
    ASSERT_TRUE(unidades.contains(QStringLiteral("report/Report")));

    const struct {
        const char* Unidade;
        QSet<QString> Permitidas;
    } limites[] = {
        {"Errors", {}},
        {"ErrorPresentation", {}},
        {"InstalledFonts", {}},
        {"WindowFont", {QStringLiteral("InstalledFonts")}},
        {"ClickGuard", {}},
        {"Application", {QStringLiteral("ErrorPresentation"), QStringLiteral("ClickGuard"), QStringLiteral("WindowFont")}},
    };
    for (const auto& limite : limites) {
        const QString unidade = QString::fromLatin1(limite.Unidade);
        ASSERT_TRUE(unidades.contains(unidade)) << limite.Unidade;
        for (const QString& usada : unidades.value(unidade))
            EXPECT_TRUE(limite.Permitidas.contains(usada)) << limite.Unidade << " includes " << usada.toStdString();
    }
    for (auto u = unidades.cbegin(); u != unidades.cend(); ++u) {
        for (const QString& usada : u.value()) {
            EXPECT_FALSE(usada.startsWith(QLatin1String("outside:")))
                << u.key().toStdString() << " includes " << usada.toStdString() << " from outside the platform";
            EXPECT_NE(usada, QStringLiteral("Application")) << u.key().toStdString() << " reaches up into the application";
        }
    }

    // No unit reaches itself through the units it includes.
    QStringList ciclos;
    for (auto u = unidades.cbegin(); u != unidades.cend(); ++u) {
        QSet<QString> vistas;
        QStringList pendentes(u.value().cbegin(), u.value().cend());
        while (!pendentes.isEmpty()) {
            const QString proxima = pendentes.takeLast();
            if (proxima == u.key()) {
                ciclos << u.key();
                break;
            }
            if (vistas.contains(proxima))
                continue;
            vistas.insert(proxima);
            for (const QString& usada : unidades.value(proxima))
                pendentes << usada;
        }
    }
    EXPECT_TRUE(ciclos.isEmpty()) << "include cycles through " << ciclos.join(QStringLiteral(", ")).toStdString();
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
        // The model's units may use the run-time library only: errors, float checks, file access.
        if (pasta == QLatin1String("designer/model"))
            for (auto m = include.globalMatch(texto); m.hasNext();) {
                const QString nome = m.next().captured(2);
                if (QFileInfo::exists(raiz.filePath(QStringLiteral("platform/") + nome))
                    && nome != QLatin1String("Errors.h") && nome != QLatin1String("FloatCheck.h")
                    && nome != QLatin1String("FileAccess.h"))
                    contrarios << raiz.relativeFilePath(fonte) + QStringLiteral(": ") + nome;
            }
    }
    ASSERT_GT(vistos, 100) << "the tree was not found";
    EXPECT_TRUE(contrarios.isEmpty()) << contrarios.join(QStringLiteral(", ")).toStdString();
}

} // namespace
