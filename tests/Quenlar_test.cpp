// The launcher on the real window: the list, the menu and the actions as designed, each
// program started by double-click, by Enter on its entry and by its shortcut (through
// the shell seam), nothing started without a selection, the fixed size and the about
// box; one real start of a stand-in program in a folder of its own; and the built
// program beside the designer.
#include "Ganchos.h"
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
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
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
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Mensagens << r.Text; });
        CatchStartProgram([this](const QString& programa, const QString& pasta) {
            Pedidos.push_back({programa, pasta});
        });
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

// Only the left button's double-click starts the selected entry's program.
TEST_F(QuenlarTest, OnlyTheLeftButtonsDoubleClickStarts)
{
    const struct {
        const char* Nome;
        Qt::MouseButton Botao;
        bool Inicia;
    } casos[] = {
        {"right", Qt::RightButton, false}, {"middle", Qt::MiddleButton, false}, {"left", Qt::LeftButton, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Pedidos.clear();
        Clicar(Centro(1));
        ASSERT_EQ(Lista()->selectedItems().size(), 1);
        QTest::mouseDClick(Lista()->viewport(), caso.Botao, {}, Centro(1));
        EXPECT_EQ(Pedidos, caso.Inicia ? std::vector<TPedido>{Esperado(1)} : std::vector<TPedido>{});
    }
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
    PlaceProgram([folder = pasta.path()] { return folder; });
    CatchStartProgram({});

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
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (escrita = open(seguir.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, 30000))
        << "the program is not waiting";
    EXPECT_EQ(write(escrita, "x", 1), 1);
    close(escrita);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(dir.filePath(QStringLiteral("terminado.txt"))); }, 30000));
#endif
}

// In a folder whose name is not valid UTF-8 the launcher cannot resolve its own path:
// it then starts nothing, rather than a program of that name in some other folder. The
// test runs itself again from a copy in such a folder, and the copy takes the first
// branch.
TEST(QuenlarPastaIlegivel, StartsNothingWhenItsOwnFolderIsUnknown)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "file names are UTF-16 there";
#else
    const char* const marca = "VORLANE_QUENLAR_COPIA";
    if (qEnvironmentVariableIsSet(marca)) {
        ASSERT_TRUE(QCoreApplication::applicationDirPath().isEmpty()) << "the copy's folder resolved after all";
        QStringList pedidos;
        CatchStartProgram([&pedidos](const QString& programa, const QString& pasta) { pedidos << pasta + programa; });
        {
            TfrmQuenlar janela;
            janela.show();
            for (QAction* acao : {janela.actVorlane, janela.actHalvek, janela.actVisualizar})
                acao->trigger();
        }
        CatchStartProgram({});
        EXPECT_TRUE(pedidos.isEmpty()) << pedidos.join(QLatin1Char('|')).toStdString();
        return;
    }

    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QByteArray pasta = QFile::encodeName(raiz.path()) + "/ileg\xff\xfevel";
    ASSERT_EQ(::mkdir(pasta.constData(), 0755), 0);
    QByteArray copia = pasta + "/Quenlar_test";
    const QByteArray proprio = QFile::encodeName(QCoreApplication::applicationFilePath());
    if (::link(proprio.constData(), copia.constData()) != 0) {
        // Another file system: a copy of the bytes.
        std::ifstream de(proprio.constData(), std::ios::binary);
        std::ofstream para(copia.constData(), std::ios::binary);
        para << de.rdbuf();
    }
    ASSERT_EQ(::chmod(copia.constData(), 0755), 0);

    QByteArray filtro = "--gtest_filter=QuenlarPastaIlegivel.StartsNothingWhenItsOwnFolderIsUnknown";
    char* argumentos[] = {copia.data(), filtro.data(), nullptr};
    std::vector<QByteArray> variaveis{QByteArray(marca) + "=1"};
    for (char** v = environ; *v; ++v)
        variaveis.emplace_back(*v);
    std::vector<char*> ambiente;
    ambiente.reserve(variaveis.size() + 1);
    for (QByteArray& v : variaveis)
        ambiente.push_back(v.data());
    ambiente.push_back(nullptr);
    pid_t filho = 0;
    ASSERT_EQ(::posix_spawn(&filho, copia.constData(), nullptr, nullptr, argumentos, ambiente.data()), 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the copy failed: see its output above";
    ::unlink(copia.constData());
    ::rmdir(pasta.constData());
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

QString ProgramaConstruido(const char* nome)
{
#ifdef Q_OS_WIN
    return QDir(QStringLiteral(VORLANE_BIN_DIR)).filePath(QString::fromLatin1(nome) + QStringLiteral(".exe"));
#else
    return QDir(QStringLiteral(VORLANE_BIN_DIR)).filePath(QString::fromLatin1(nome));
#endif
}

// The launcher's program carries its own window and the shared about box, and nothing
// of the designer: none of its windows, its preview, the report engine or its model
// (the design record's routines and the text table).
TEST(QuenlarPrograma, HoldsNoneOfTheDesignersWindows)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "read with the GNU tools";
#else
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    ASSERT_FALSE(nm.isEmpty()) << "nm (binutils) is needed";
    QProcess processo;
    processo.start(nm, {QStringLiteral("-C"), ProgramaConstruido("Quenlar")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    ASSERT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    const QByteArray simbolos = processo.readAllStandardOutput();
    for (const char* proprio : {"TfrmQuenlar::", "TfrmSobre::"})
        EXPECT_TRUE(simbolos.contains(proprio)) << proprio;
    for (const char* alheio :
         {"TfrmVorlane::", "TfrmDefletor::", "TfrmFlecha::", "TfrmDiametroCampo::", "TfrmPreview::", "TfrPreview::",
          "TfrReport::", "TfrPreparedReport::", "TProjeto", "LimparProjeto(", "sTituloPrograma"})
        EXPECT_FALSE(simbolos.contains(alheio)) << alheio;
#endif
}

// The resource file carries the program icon: one 32 x 32 image in 256 colours with its
// transparency mask, showing the window icon's picture.
TEST(QuenlarPrograma, ResourceFileCarriesTheWindowIconIn32x32And256Colours)
{
    const QDir pasta(QStringLiteral(VORLANE_SOURCE_DIR "/launcher"));
    QFile rc(pasta.filePath(QStringLiteral("Quenlar.rc")));
    ASSERT_TRUE(rc.open(QIODevice::ReadOnly));
    const auto linha = QRegularExpression(QStringLiteral("^\\s*\\w+\\s+ICON\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption)
                           .match(QString::fromLatin1(rc.readAll()));
    ASSERT_TRUE(linha.hasMatch()) << "Quenlar.rc has no icon";
    QFile arquivo(pasta.filePath(linha.captured(1)));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const QByteArray ico = arquivo.readAll();
    const auto u8 = [&ico](int em) { return quint8(ico.at(em)); };
    const auto u16 = [&ico](int em) { return qFromLittleEndian<quint16>(ico.constData() + em); };
    const auto u32 = [&ico](int em) { return qFromLittleEndian<quint32>(ico.constData() + em); };

    // Icon directory: one entry of 32 x 32, 256 colours (written as 0), 8 bits a pixel.
    ASSERT_GE(ico.size(), 22);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1);
    ASSERT_EQ(u16(4), 1);
    EXPECT_EQ(u8(6), 32);
    EXPECT_EQ(u8(7), 32);
    EXPECT_EQ(u8(8), 0);
    EXPECT_EQ(u16(12), 8);
    const int inicio = int(u32(18));
    ASSERT_EQ(qint64(inicio) + u32(14), ico.size());
    // The bitmap: colour rows and mask rows, an 8-bit palette of at most 256 entries.
    ASSERT_EQ(u32(inicio), 40u);
    EXPECT_EQ(u32(inicio + 4), 32u);
    EXPECT_EQ(u32(inicio + 8), 64u);
    ASSERT_EQ(u16(inicio + 14), 8);
    EXPECT_EQ(u32(inicio + 16), 0u) << "compressed";
    const int cores = u32(inicio + 32) == 0 ? 256 : int(u32(inicio + 32));
    ASSERT_LE(cores, 256);
    const int paleta = inicio + 40, indices = paleta + 4 * cores, mascara = indices + 32 * 32;
    ASSERT_EQ(mascara + 32 * 4, ico.size());

    QImage icone(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int linhaDeBaixo = 31 - y;
            const int indice = u8(indices + linhaDeBaixo * 32 + x);
            ASSERT_LT(indice, cores);
            const bool transparente = (u8(mascara + linhaDeBaixo * 4 + x / 8) >> (7 - x % 8)) & 1;
            const int cor = paleta + 4 * indice;
            icone.setPixel(x, y, transparente ? qRgba(0, 0, 0, 0) : qRgb(u8(cor + 2), u8(cor + 1), u8(cor)));
        }

    // The window icon's picture at the same size.
    QSvgRenderer desenho(QStringLiteral(":/launcher/images/quenlar.svg"));
    ASSERT_TRUE(desenho.isValid());
    QImage janela(32, 32, QImage::Format_ARGB32);
    janela.fill(Qt::transparent);
    {
        QPainter pintor(&janela);
        pintor.setRenderHint(QPainter::Antialiasing);
        desenho.render(&pintor, QRectF(0, 0, 32, 32));
    }
    int outraForma = 0, opacos = 0;
    long diferenca = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = icone.pixel(x, y), b = janela.pixel(x, y);
            if ((qAlpha(a) > 0) != (qAlpha(b) >= 128)) {
                ++outraForma;
            } else if (qAlpha(a) > 0) {
                ++opacos;
                diferenca += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b));
            }
        }
    EXPECT_LE(outraForma, 10) << "pixels transparent in one and not in the other";
    ASSERT_GT(opacos, 200);
    EXPECT_LE(diferenca / (3L * opacos), 4) << "mean colour difference per channel";
}

// Installed, both programs sit side by side in bin/, so the launcher finds the designer
// in its own folder.
TEST(QuenlarPrograma, InstalledBesideTheDesigner)
{
    QTemporaryDir prefixo;
    ASSERT_TRUE(prefixo.isValid());
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(
        QStringLiteral(VORLANE_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(VORLANE_BUILD_DIR), QStringLiteral("--prefix"), prefixo.path()});
    ASSERT_TRUE(processo.waitForFinished(120000));
    ASSERT_EQ(processo.exitCode(), 0) << processo.readAll().toStdString();
    const QDir bin(QDir(prefixo.path()).filePath(QStringLiteral("bin")));
    for (const char* nome : {"Quenlar", "Vorlane"}) {
        const QFileInfo instalado(bin.filePath(QFileInfo(ProgramaConstruido(nome)).fileName()));
        EXPECT_TRUE(instalado.isExecutable()) << instalado.filePath().toStdString();
    }
}

} // namespace
