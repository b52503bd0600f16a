// The launcher on the real window: the list, the menu and the actions as designed, each
// program started by double-click, by Enter on its entry and by its shortcut (through
// the shell seam), nothing started without a selection, the fixed size and the about
// box; one real start of a stand-in program in a folder of its own; and the built
// program beside the designer.
#include "Modal.h"
#include "Programa.h"
#include "Application.h"
#include "Label.h"
#include "Shell.h"
#include "Sobre.h"
#include "launcher/Principal.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
const char* const Nomes[] = {"Vorlane.exe", "Halvek.exe", "Preview.exe"};
#else
const char* const Nomes[] = {"Vorlane", "Halvek", "Preview"};
#endif

struct TPedido {
    QString Programa;
    QString Pasta;
    bool operator==(const TPedido& o) const { return Programa == o.Programa && Pasta == o.Pasta; }
};

void PrintTo(const TPedido& p, std::ostream* os)
{
    *os << p.Programa.toStdString() << " in " << p.Pasta.toStdString();
}

class QuenlarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](const TMessageBoxRequest& r) { Mensagens << r.Text; });
        SetShellStartHook([this](const QString& programa, const QString& pasta) { Pedidos.push_back({programa, pasta}); });
        Janela = std::make_unique<TfrmQuenlar>();
        Janela->show();
        Janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Janela.get()));
        Janela->ListView1->setFocus();
    }
    void TearDown() override
    {
        Janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Mensagens.isEmpty()) << Mensagens.join(QLatin1Char('|')).toStdString();
    }

    QListWidget* Lista() const { return Janela->ListView1; }
    QPoint Centro(int linha) const { return Lista()->visualItemRect(Lista()->item(linha)).center(); }
    // A spot of the list with no entry on it.
    QPoint Vazio() const { return Lista()->viewport()->rect().bottomRight() - QPoint(5, 5); }

    void Clicar(const QPoint& ponto) { QTest::mouseClick(Lista()->viewport(), Qt::LeftButton, {}, ponto); }
    void ClicarDuas(const QPoint& ponto)
    {
        // A double-click as the desktop delivers it: the first click, then the second.
        QTest::mouseClick(Lista()->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(Lista()->viewport(), Qt::LeftButton, {}, ponto);
    }

    TPedido Esperado(int indice) const { return {QString::fromLatin1(Nomes[indice]), ProgramFolder()}; }

    std::unique_ptr<TfrmQuenlar> Janela;
    std::vector<TPedido> Pedidos;
    QStringList Mensagens;
};

TEST_F(QuenlarTest, WindowListMenuAndActionsAsDesigned)
{
    TfrmQuenlar* j = Janela.get();
    EXPECT_EQ(j->objectName(), QStringLiteral("frmQuenlar"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Quenlar"));
    EXPECT_FALSE(j->windowIcon().isNull());

    ASSERT_EQ(Lista()->count(), 3);
    const char* const entradas[] = {"Vorlane", "Halvek", "Visualizar Projetos"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Lista()->item(k)->text(), QString::fromUtf8(entradas[k]));
        EXPECT_FALSE(Lista()->item(k)->icon().isNull());
    }
    EXPECT_EQ(Lista()->viewMode(), QListView::IconMode);
    EXPECT_EQ(Lista()->iconSize(), QSize(32, 32));
    EXPECT_EQ(Lista()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(Lista()->selectedItems().isEmpty()) << "an entry is selected at start";
    EXPECT_EQ(QApplication::focusWidget(), Lista());
    EXPECT_TRUE(j->StatusBar1->currentMessage().isEmpty());

    const struct {
        QAction* Acao;
        const char* Nome;
        const char* Caption;
        int Tag;
        const char* Atalho;
    } acoes[] = {
        {j->actVorlane, "actVorlane", "&Vorlane", 0, "Ctrl+V"},
        {j->actHalvek, "actHalvek", "&Halvek", 1, "Ctrl+H"},
        {j->actVisualizar, "actVisualizar", "&Visualizar projeto", 2, "Ctrl+P"},
        {j->actSair, "actSair", "&Sair", 0, "Ctrl+Q"},
    };
    for (const auto& a : acoes) {
        EXPECT_EQ(a.Acao->objectName(), QString::fromLatin1(a.Nome));
        EXPECT_EQ(a.Acao->text(), QString::fromUtf8(a.Caption));
        EXPECT_EQ(a.Acao->data().toInt(), a.Tag) << a.Nome;
        EXPECT_EQ(a.Acao->shortcut(), QKeySequence(QString::fromLatin1(a.Atalho))) << a.Nome;
        EXPECT_FALSE(a.Acao->icon().isNull()) << a.Nome;
    }

    // "&Arquivo" with the three starts, a separator and Sair; "Sobre..." beside it.
    const QList<QAction*> barra = j->MainMenu1->actions();
    ASSERT_EQ(barra.size(), 2);
    EXPECT_EQ(barra.at(0)->menu(), j->Arquivo1);
    EXPECT_EQ(j->Arquivo1->title(), QStringLiteral("&Arquivo"));
    EXPECT_EQ(barra.at(1), j->Sobre1);
    EXPECT_EQ(j->Sobre1->text(), QStringLiteral("Sobre..."));
    EXPECT_TRUE(j->Sobre1->shortcut().isEmpty());
    const QList<QAction*> itens = j->Arquivo1->actions();
    ASSERT_EQ(itens.size(), 5);
    EXPECT_EQ(itens.at(0), j->actVorlane);
    EXPECT_EQ(itens.at(1), j->actHalvek);
    EXPECT_EQ(itens.at(2), j->actVisualizar);
    EXPECT_TRUE(itens.at(3)->isSeparator());
    EXPECT_EQ(itens.at(4), j->actSair);
}

// Each entry by each of the three ways asks for its program in the launcher's folder,
// once, and the launcher stays open and usable.
TEST_F(QuenlarTest, EachEntryStartsItsProgramFromTheLaunchersFolder)
{
    const Qt::Key atalhos[] = {Qt::Key_V, Qt::Key_H, Qt::Key_P};
    const char* const modos[] = {"double-click", "Enter", "shortcut"};
    for (int modo = 0; modo < 3; ++modo) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(modos[modo]) + " on " + Nomes[k]);
            Pedidos.clear();
            Lista()->clearSelection();
            switch (modo) {
            case 0:
                ClicarDuas(Centro(k));
                break;
            case 1:
                Clicar(Centro(k));
                ASSERT_EQ(Lista()->selectedItems().size(), 1);
                QTest::keyClick(Lista(), Qt::Key_Return);
                break;
            default:
                QTest::keyClick(Lista(), atalhos[k], Qt::ControlModifier);
                break;
            }
            EXPECT_EQ(Pedidos, std::vector<TPedido>{Esperado(k)});
            EXPECT_TRUE(Janela->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), Janela.get());
        }
    }
    // The folder is the launcher's own, with its separator.
    EXPECT_EQ(ProgramFolder(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
}

TEST_F(QuenlarTest, ShortcutsWorkFromTheMenuBarToo)
{
    Janela->MainMenu1->setFocus();
    QTest::keyClick(Janela.get(), Qt::Key_H, Qt::ControlModifier);
    Janela->actVisualizar->trigger();
    EXPECT_EQ(Pedidos, (std::vector<TPedido>{Esperado(1), Esperado(2)}));
}

TEST_F(QuenlarTest, NothingStartsWithoutASelection)
{
    // Enter before any entry was chosen.
    QTest::keyClick(Lista(), Qt::Key_Return);
    QTest::keyClick(Lista(), Qt::Key_Enter);
    // A double-click on an empty spot, also after an entry was selected.
    ClicarDuas(Vazio());
    Clicar(Centro(0));
    ClicarDuas(Vazio());
    EXPECT_TRUE(Lista()->selectedItems().isEmpty());
    QTest::keyClick(Lista(), Qt::Key_Return);
    EXPECT_TRUE(Pedidos.empty()) << Pedidos.front().Programa.toStdString();
    // A started program twice in a row is asked for twice.
    Clicar(Centro(0));
    QTest::keyClick(Lista(), Qt::Key_Return);
    QTest::keyClick(Lista(), Qt::Key_Return);
    EXPECT_EQ(Pedidos, (std::vector<TPedido>{Esperado(0), Esperado(0)}));
}

TEST_F(QuenlarTest, FixedSizeWithoutMaximiseAndCtrlQCloses)
{
    TfrmQuenlar* j = Janela.get();
    const QSize tamanho = j->size();
    EXPECT_EQ(j->minimumSize(), tamanho);
    EXPECT_EQ(j->maximumSize(), tamanho);
    EXPECT_FALSE(j->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(j->windowFlags() & Qt::WindowMinimizeButtonHint);
    j->resize(tamanho + QSize(100, 80));
    EXPECT_EQ(j->size(), tamanho);
    // The list with its margins above the status bar.
    EXPECT_EQ(Lista()->geometry(), QRect(5, 5, 291, 371));
    EXPECT_EQ(j->StatusBar1->height(), 19);
    EXPECT_EQ(j->StatusBar1->geometry().bottom(), j->rect().bottom());

    QTest::keyClick(Lista(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(Pedidos.empty());
}

TEST_F(QuenlarTest, SobreShowsTheLaunchersAboutBoxEachTimeAFreshOne)
{
    for (int vez = 0; vez < 2; ++vez) {
        QPointer<TfrmSobre> caixa;
        DuranteModal<TfrmSobre>([this] { Janela->Sobre1->trigger(); },
                                [this, &caixa](TfrmSobre* f) {
                                    caixa = f;
                                    EXPECT_EQ(f->parentWidget(), Janela.get());
                                    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre..."));
                                    EXPECT_EQ(f->Label2->Caption(), QStringLiteral("Quenlar"));
                                    EXPECT_EQ(f->Label1->Caption(), QStringLiteral("Versão 1.0.0.1"));
                                    EXPECT_EQ(f->size(), QSize(335, 154));
                                    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
                                });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(caixa.isNull()) << "the about box was not freed";
        EXPECT_TRUE(Janela->isVisible());
    }
}

// The real start path: a stand-in program in a folder of its own, found by name there
// and run with that folder as its working folder, without the launcher waiting for it.
TEST_F(QuenlarTest, StartsTheProgramInItsFolderWithoutWaiting)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the stand-in is a shell script";
#else
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QDir dir(pasta.path());
    const QString caminho = dir.filePath(QStringLiteral("Halvek"));
    {
        // It notes where it runs, then stays until the test lets it go on through a
        // named pipe (at most a minute, should the launcher wait for it).
        QFile script(caminho);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\npwd -P > iniciado.tmp\nmv iniciado.tmp iniciado.txt\n"
                     "timeout 60 head -c 1 seguir > /dev/null\n: > terminado.txt\n");
    }
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray seguir = QFile::encodeName(dir.filePath(QStringLiteral("seguir")));
    ASSERT_EQ(mkfifo(seguir.constData(), 0600), 0);
    const QString comSeparador = QDir::toNativeSeparators(pasta.path() + QLatin1Char('/'));
    SetProgramFolderHook([comSeparador] { return comSeparador; });
    SetShellStartHook({});

    // The entries without a program in that folder start nothing and say nothing.
    Janela->actVisualizar->trigger();
    Janela->actVorlane->trigger();
    Janela->actHalvek->trigger();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("terminado.txt"))))
        << "the launcher waited for the program";
    EXPECT_TRUE(Janela->isVisible());

    const QString marca = dir.filePath(QStringLiteral("iniciado.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marca); }, 30000)) << "the program did not run";
    QFile lido(marca);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(lido.readAll()).trimmed(), QFileInfo(pasta.path()).canonicalFilePath());

    // Still running: it reads the pipe. Let it go on, and end before its folder goes.
    int escrita = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (escrita = open(seguir.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 30000))
        << "the program is not waiting";
    EXPECT_EQ(write(escrita, "x", 1), 1);
    close(escrita);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(dir.filePath(QStringLiteral("terminado.txt"))); }, 30000));
#endif
}

// The build puts both programs in one folder, and the launcher starts from there.
TEST(QuenlarPrograma, BuiltBesideTheDesignerAndStarts)
{
#ifdef Q_OS_WIN
    const QString sufixo = QStringLiteral(".exe");
#else
    const QString sufixo;
#endif
    const QString pasta = QStringLiteral(VORLANE_BIN_DIR);
    const QString quenlar = QDir(pasta).filePath(QStringLiteral("Quenlar") + sufixo);
    EXPECT_TRUE(QFileInfo(QDir(pasta).filePath(QStringLiteral("Vorlane") + sufixo)).isExecutable());
    ASSERT_TRUE(QFileInfo(quenlar).isExecutable());
    // It came up and waits in its message loop.
    EXPECT_TRUE(IniciaEEsperaEntrada(quenlar));
}

} // namespace
