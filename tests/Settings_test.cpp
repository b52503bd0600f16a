// The suite writes no settings: both programs, every dialog of theirs used and closed,
// leave nothing under the user's home and configuration folders. The windows run in a
// process of their own whose home and configuration folders are an empty temporary
// folder, and so do the built programs.
#include "DialogoArquivo.h"
#include "Modal.h"
#include "PrincipalJanela.h"
#include "Programa.h"

#include "Printers.h"
#include "designer/Preview.h"
#include "launcher/Principal.h"

#include <QAction>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Set in the process that uses the dialogs: the folder that stands for the home.
const char* const CasaDoFilho = "VORLANE_SETTINGS_CHILD_HOME";

// Everything below a folder, hidden entries included.
QStringList Conteudo(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    return r;
}

QString ProgramaConstruido(const char* nome)
{
    return QDir(QStringLiteral(VORLANE_BIN_DIR)).filePath(QString::fromLatin1(nome));
}

// The file dialog that comes up: a name chosen and accepted, the dialog's checks run.
void Responder(QFileDialog* dialogo, const QString& nome)
{
    dialogo->selectFile(nome);
    static_cast<QDialog*>(dialogo)->accept();
}

// The dialog that the command shows, closed as it came up. A print dialog comes up only
// with a printer installed; without one the command reports that there is none.
void AbrirEFechar(const std::function<void()>& comando, bool vem = true)
{
    if (!vem) {
        comando();
        return;
    }
    DuranteModal<QDialog>(comando, [](QDialog* d) {
        d->close();
        if (d->isVisible())
            d->reject();
    });
}

} // namespace

class SettingsTest : public PrincipalJanelaTest {};

// Runs only inside the process that NeitherProgramWritesSettings starts.
TEST_F(SettingsTest, EveryDialogUsedAndClosed)
{
    const QString casa = qEnvironmentVariable(CasaDoFilho);
    if (casa.isEmpty())
        GTEST_SKIP() << "runs in the process that NeitherProgramWritesSettings starts";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_FALSE(pasta.path().startsWith(casa));
    const QString projeto = pasta.filePath(QStringLiteral("projeto.vrl"));
    const QString relatorio = pasta.filePath(QStringLiteral("relatorio.frp"));
    TfrmVorlane* f = Janela.get();
    const bool impressora = !InstalledPrinters().isEmpty();

    DigitarExemplo();
    QTest::mouseClick(f->btnOk, Qt::LeftButton);
    DuranteModal<QFileDialog>([f] { f->actSalvar->trigger(); }, [&](QFileDialog* d) { Responder(d, projeto); });
    ASSERT_TRUE(QFile::exists(projeto));
    DuranteModal<QFileDialog>([f] { f->actAbrir->trigger(); }, [&](QFileDialog* d) { Responder(d, projeto); });
    AbrirEFechar([f] { f->actConfigurarImpressora->trigger(); }, impressora);
    AbrirEFechar([f] { f->actImprimir->trigger(); }, impressora);

    // The preview with its own dialogs.
    DuranteModal<TfrmPreview>([f] { f->actPreview->trigger(); },
                              [&](TfrmPreview* p) {
                                  DuranteModal<QFileDialog>([p] { QTest::mouseClick(p->btnSalvar, Qt::LeftButton); },
                                                            [&](QFileDialog* d) { Responder(d, relatorio); });
                                  EXPECT_TRUE(QFile::exists(relatorio));
                                  DuranteModal<QFileDialog>([p] { QTest::mouseClick(p->btnAbrir, Qt::LeftButton); },
                                                            [&](QFileDialog* d) { Responder(d, relatorio); });
                                  AbrirEFechar([p] { QTest::mouseClick(p->btnConfigurarImpressora, Qt::LeftButton); },
                                               impressora);
                                  AbrirEFechar([p] { QTest::mouseClick(p->btnImprimir, Qt::LeftButton); }, impressora);
                                  QTest::mouseClick(p->btnSair, Qt::LeftButton);
                              });

    // The other windows of the designer, and the launcher with its about box.
    for (QAction* a : {f->actDefletor, f->actFlecha, f->actSobre})
        AbrirEFechar([a] { a->trigger(); });
    AbrirEFechar([f] { f->btnDiametroCampo->click(); });
    {
        TfrmQuenlar quenlar;
        quenlar.show();
        quenlar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&quenlar));
        AbrirEFechar([&quenlar] { quenlar.Sobre1->trigger(); });
    }
    Caixas.clear(); // "no printer" when none is installed
}

TEST(SettingsProgramTest, NeitherProgramWritesSettings)
{
    QTemporaryDir casa;
    QTemporaryDir caches; // the system's caches (fontconfig's) are no settings
    ASSERT_TRUE(casa.isValid());
    ASSERT_TRUE(caches.isValid());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.path());
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), caches.path());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The printers of the test run's cupsd, if it has one.
    if (ambiente.contains(QStringLiteral("VORLANE_CUPS_SERVER")))
        ambiente.insert(QStringLiteral("CUPS_SERVER"), ambiente.value(QStringLiteral("VORLANE_CUPS_SERVER")));

    // The windows of both programs, every dialog used.
    QProcess filho;
    QProcessEnvironment ambienteFilho = ambiente;
    ambienteFilho.insert(QString::fromLatin1(CasaDoFilho), casa.path());
    filho.setProcessEnvironment(ambienteFilho);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SettingsTest.EveryDialogUsedAndClosed")});
    ASSERT_TRUE(filho.waitForStarted(30000));
    if (!filho.waitForFinished(240000)) {
        filho.kill();
        filho.waitForFinished(10000);
        FAIL() << "the windows did not finish: " << filho.readAll().toStdString();
    }
    const QByteArray saida = filho.readAll();
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_FALSE(saida.contains("[  SKIPPED ]")) << saida.toStdString();

    // The built programs, started and waiting for input.
    for (const char* programa : {"Vorlane", "Quenlar"}) {
        const QString caminho = ProgramaConstruido(programa);
        if (QFileInfo(caminho).isExecutable())
            EXPECT_TRUE(IniciaEEsperaEntrada(caminho, ambiente));
        else
            ADD_FAILURE() << programa << " is not built";
    }

    const QStringList escritos = Conteudo(casa.path());
    EXPECT_TRUE(escritos.isEmpty()) << "written: " << escritos.join(QStringLiteral(", ")).toStdString();
}
