// The sources' includes: where two folders have a unit of the same name, every include
// from outside those folders names the folder (a bare name would pick one by
// include-folder order), and the layers include one way only.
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
                ambiguos << QDir(QStringLiteral(VORLANE_SOURCE_DIR)).relativeFilePath(fonte) + QStringLiteral(": ") +
                                nome;
        }
    }
    EXPECT_TRUE(ambiguos.isEmpty()) << ambiguos.join(QStringLiteral(", ")).toStdString();
}

// The platform's units, each with the platform units it includes (a unit is its .h and
// .cpp together, named by its path from platform/). The libraries' folders keep the
// layers apart; inside one library only these tests keep the units in order.
QMap<QString, QSet<QString>> IncludesOfThePlatform()
{
    const QDir raiz(QDir(QStringLiteral(VORLANE_SOURCE_DIR)).filePath(QStringLiteral("platform")));
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                     QRegularExpression::MultilineOption);
    // Header name -> its unit; names are unique inside the platform.
    QMap<QString, QString> unidadeDoNome;
    QStringList fontes;
    QDirIterator it(raiz.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fonte = it.next();
        fontes << fonte;
        const QFileInfo info(fonte);
        if (info.suffix() == QLatin1String("h"))
            unidadeDoNome[info.fileName()] =
                raiz.relativeFilePath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
    }
    QMap<QString, QSet<QString>> unidades;
    for (const QString& fonte : fontes) {
        const QFileInfo info(fonte);
        const QString unidade = raiz.relativeFilePath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
        QFile arquivo(fonte);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        QSet<QString>& usadas = unidades[unidade];
        for (auto m = include.globalMatch(texto); m.hasNext();) {
            const QString nome = m.next().captured(1);
            const QString outra = unidadeDoNome.value(nome, QStringLiteral("outside:") + nome);
            if (outra != unidade)
                usadas.insert(outra);
        }
    }
    return unidades;
}

// Inside the platform the units run one way: the table of texts, the run-time errors and the
// presentation of errors at the bottom, the application above them knowing no widget, and no unit
// reaching back up into the application or out of the platform.
TEST(Includes, ThePlatformsUnitsRunOneWay)
{
    const QMap<QString, QSet<QString>> unidades = IncludesOfThePlatform();
    ASSERT_TRUE(unidades.contains(QStringLiteral("widgets/Application"))) << "the platform was not found";
    ASSERT_TRUE(unidades.contains(QStringLiteral("report/Report")));

    const struct {
        const char* Unidade;
        QSet<QString> Permitidas;
    } limites[] = {
        {"rtl/PlatformTexts", {}},
        {"rtl/Errors", {QStringLiteral("rtl/PlatformTexts")}},
        {"rtl/SystemCalls", {}},
        {"widgets/Services", {QStringLiteral("rtl/SystemCalls")}},
        {"widgets/ErrorPresentation", {QStringLiteral("widgets/Services"), QStringLiteral("rtl/SystemCalls")}},
        {"widgets/InstalledFonts", {}},
        {"widgets/WindowFont", {QStringLiteral("widgets/InstalledFonts")}},
        {"widgets/EventGate", {}},
        {"widgets/ButtonRules", {QStringLiteral("widgets/EventGate")}},
        {"widgets/Application",
         {QStringLiteral("widgets/ErrorPresentation"), QStringLiteral("widgets/EventGate"),
          QStringLiteral("widgets/WindowFont"), QStringLiteral("widgets/Services"), QStringLiteral("rtl/SystemCalls")}},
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
            EXPECT_NE(usada, QStringLiteral("widgets/Application"))
                << u.key().toStdString() << " reaches up into the application";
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

// The application's event dispatch knows no widget type: the rules for buttons live with
// the widgets that need them.
TEST(Includes, TheApplicationKnowsNoWidgetType)
{
    const QDir pasta(QDir(QStringLiteral(VORLANE_SOURCE_DIR)).filePath(QStringLiteral("platform/widgets")));
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+<(Q[A-Za-z]+)>"),
                                     QRegularExpression::MultilineOption);
    const QSet<QString> permitidas = {
        QStringLiteral("QApplication"), QStringLiteral("QFont"),        QStringLiteral("QSettings"),
        QStringLiteral("QString"),      QStringLiteral("QObject"),      QStringLiteral("QEvent"),
        QStringLiteral("QTranslator"),  QStringLiteral("QLibraryInfo"), QStringLiteral("QLocale")};
    int vistos = 0;
    for (const char* nome : {"Application.h", "Application.cpp"}) {
        QFile arquivo(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto m = include.globalMatch(texto); m.hasNext(); ++vistos) {
            const QString qt = m.next().captured(1);
            EXPECT_TRUE(permitidas.contains(qt)) << nome << " includes <" << qt.toStdString() << ">";
        }
        EXPECT_FALSE(texto.contains(QLatin1String("qobject_cast")) || texto.contains(QLatin1String("dynamic_cast")))
            << nome << " looks at the type of a receiver";
    }
    EXPECT_GT(vistos, 0) << "the application's sources were not read";
}

// The compiler sees each library's folder alone, but not a quoted include that climbs
// out of the including file's own folder by a relative path.
TEST(Includes, NoIncludeClimbsByARelativePath)
{
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]*\\.\\.[^\"]*)\""),
                                     QRegularExpression::MultilineOption);
    const QDir raiz(QStringLiteral(VORLANE_SOURCE_DIR));
    QStringList contrarios;
    int vistos = 0;
    for (const QString& fonte : Fontes()) {
        QFile arquivo(fonte);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << fonte.toStdString();
        ++vistos;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto m = include.globalMatch(texto); m.hasNext();)
            contrarios << raiz.relativeFilePath(fonte) + QStringLiteral(": ") + m.next().captured(1);
    }
    ASSERT_GT(vistos, 100) << "the tree was not found";
    EXPECT_TRUE(contrarios.isEmpty()) << contrarios.join(QStringLiteral(", ")).toStdString();
}

} // namespace
