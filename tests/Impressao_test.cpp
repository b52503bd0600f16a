// Printing and previewing the designer's two reports from their windows: the Ok step
// first, the print dialog, the preparation, the copies page by page, the preview window
// made for every preview, the one printer of the program; then the same prints sent
// through a real CUPS queue (cups-pdf) and read back from the PDFs it writes, and the
// error when the machine has no printer at all.

#include "Pdf.h"
#include "Exemplo.h"
#include "Application.h"
#include "Cursor.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "Global.h"
#include "ListView.h"
#include "MemoryData.h"
#include "designer/Preview.h"
#include "Printers.h"
#include "PrincipalJanela.h"
#include "report/FrpFile.h"
#include "report/Preview.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>

namespace {

// The test cupsd of ./dev test: the process must talk to it before anything asks CUPS
// for its printers, so this runs before main. The run without any printer (below)
// points CUPS at a socket where nothing listens instead.
const bool ServidorDeTeste = [] {
    if (qEnvironmentVariableIsSet("VORLANE_SEM_FILA"))
        return false;
    const QByteArray servidor = qgetenv("VORLANE_CUPS_SERVER");
    if (!servidor.isEmpty())
        qputenv("CUPS_SERVER", servidor);
    return !servidor.isEmpty();
}();

// What a PDF holds: the size of each page in points and its text, in page order.
struct TPdf {
    QList<QSizeF> Tamanhos;
    QStringList Paginas;
};

TPdf LerPdf(const QString& arquivo)
{
    TPdf pdf;
    const QString info = Executar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                              QStringLiteral("-l"), QStringLiteral("9999"), arquivo});
    const QRegularExpression tamanho(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto m = tamanho.globalMatch(info); m.hasNext();) {
        const auto achado = m.next();
        pdf.Tamanhos.append(QSizeF(achado.captured(1).toDouble(), achado.captured(2).toDouble()));
    }
    pdf.Paginas = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
                      .split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    if (!pdf.Paginas.isEmpty() && pdf.Paginas.back().trimmed().isEmpty())
        pdf.Paginas.removeLast();
    return pdf;
}

bool A4(const QSizeF& pontos)
{
    return std::abs(pontos.width() - 595.28) < 1.5 && std::abs(pontos.height() - 841.89) < 1.5;
}

// Counts the runs of a window's report-start handler, which still does its own work.
void ContarInicios(TfrReport* relatorio, int& inicios)
{
    auto original = relatorio->OnBeginDoc;
    relatorio->OnBeginDoc = [original, &inicios] {
        ++inicios;
        if (original)
            original();
    };
}

// Runs a command that shows a preview window modally: `visto` sees the window while it
// shows, then the window is closed by its own Sair button. Returns whether it showed.
bool ComPreviewModal(const std::function<void()>& comando, const std::function<void(TfrmPreview*)>& visto)
{
    bool mostrado = false;
    QObject guarda; // no check outlives this call
    std::function<void(int)> ver = [&](int tentativas) {
        auto* janela = qobject_cast<TfrmPreview*>(QApplication::activeModalWidget());
        if (!janela || !janela->isVisible()) {
            if (tentativas > 0)
                QTimer::singleShot(10, &guarda, [&ver, tentativas] { ver(tentativas - 1); });
            return;
        }
        mostrado = true;
        visto(janela);
        QTest::mouseClick(janela->btnSair, Qt::LeftButton);
    };
    QTimer::singleShot(0, &guarda, [&ver] { ver(300); });
    comando();
    return mostrado;
}

// Common ground of every printing test: the preparation answered, the dialogs answered
// by `Dialogo`, and prints going to a PDF file instead of a printer.
class TGanchos {
protected:
    void Ligar()
    {
        ASSERT_TRUE(Pasta.isValid());
        TfrReport::SetProgressHook([this](const TfrProgress& p) {
            return !(p.Stage == TfrProgress::psPreparing && PreparacoesACancelar > 0 && p.Step == 1 &&
                     PreparacoesACancelar--);
        });
        SetInstalledPrintersHook([this] { return Impressoras; });
        SetPrintDialogHook([this](TPrintDialogRequest& r) {
            Pedidos.push_back(r);
            return Dialogo ? Dialogo(r) : false;
        });
        Pdf = Pasta.filePath(QStringLiteral("impresso.pdf"));
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(Pdf);
    }

    void Desligar()
    {
        TfrReport::SetProgressHook({});
        SetPrintDialogHook({});
        SetInstalledPrintersHook({});
        Printer().setOutputFileName(QString());
    }

    // Confirms with that many copies, on the printer it opens with.
    void Confirmar(int copias)
    {
        Dialogo = [copias](TPrintDialogRequest& r) {
            r.Copies = copias;
            return true;
        };
    }

    QTemporaryDir Pasta;
    QString Pdf;
    QStringList Impressoras{QStringLiteral("Fila A"), QStringLiteral("Fila B")};
    std::function<bool(TPrintDialogRequest&)> Dialogo;
    std::vector<TPrintDialogRequest> Pedidos;
    int PreparacoesACancelar = 0;
    int Inicios = 0;
};

class ImpressaoTest : public ::testing::Test, protected TGanchos {
protected:
    void SetUp() override
    {
        ProjetoExemplo();
        Projeto.LTotal = 800;
        Projeto.nG = 4;
        TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
        SetMessageBoxHook([this](const TMessageBoxRequest& r) { Caixas << r.Text; });
        Ligar();
        Dono = std::make_unique<QWidget>();
    }

    void TearDown() override
    {
        Dono.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Desligar();
        SetMessageBoxHook({});
    }

    TfrmDefletor* AbrirDefletor(QWidget* dono = nullptr)
    {
        auto* f = new TfrmDefletor(dono ? dono : Dono.get());
        ContarInicios(f->frReport1, Inicios);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }

    std::unique_ptr<QWidget> Dono;
    QStringList Caixas;
};

} // namespace

TEST_F(ImpressaoTest, BafflePrintRunsOkThenSendsEveryPageThatManyTimesBeforeTheNext)
{
    if (!TemPoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    TfrmDefletor* f = AbrirDefletor();
    // 40 stops: the report runs on to a second page, but only once Ok has run.
    f->edtnG->SetValue(40);
    ASSERT_EQ(f->RxMemoryData1->RecordCount(), 4);
    Confirmar(3);
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);

    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    EXPECT_EQ(f->RxMemoryData1->RecordCount(), 40);
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].Kind, TPrintDialogRequest::pdPrint);
    EXPECT_FALSE(Pedidos[0].PageRangeEnabled);
    EXPECT_EQ(Inicios, 1);
    ASSERT_EQ(f->frReport1->PreparedPages().Count(), 2);

    const TPdf pdf = LerPdf(Pdf);
    ASSERT_EQ(pdf.Paginas.size(), 6);
    ASSERT_EQ(pdf.Tamanhos.size(), 6);
    for (const QSizeF& t : pdf.Tamanhos)
        EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
    const QString primeira = pdf.Paginas[0];
    const QString segunda = pdf.Paginas[3];
    EXPECT_TRUE(primeira.contains(QStringLiteral("Glare")));
    EXPECT_NE(primeira, segunda);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pdf.Paginas[i], i < 3 ? primeira : segunda) << "sheet " << i + 1;
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ImpressaoTest, CancellingThePrintDialogOrThePreparationPrintsNothingAndKeepsWhatOkComputed)
{
    TfrmDefletor* f = AbrirDefletor();
    f->edtnG->SetValue(7);

    Dialogo = nullptr; // cancelled
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(f->RxMemoryData1->RecordCount(), 7);
    EXPECT_EQ(f->ListView1->Count(), 7);

    f->edtnG->SetValue(9);
    Confirmar(2);
    PreparacoesACancelar = 1;
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(Pedidos.size(), 2u);
    EXPECT_EQ(Inicios, 1);
    EXPECT_EQ(f->RxMemoryData1->RecordCount(), 9);

    EXPECT_FALSE(QFileInfo::exists(Pdf));
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ImpressaoTest, WithoutAPrinterThePrintDialogFailsAfterTheOkStep)
{
    Impressoras.clear();
    TfrmDefletor* f = AbrirDefletor();
    f->edtnG->SetValue(6);
    Confirmar(1);
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0], "There is no default printer currently selected.");
    EXPECT_TRUE(Pedidos.empty());
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(f->RxMemoryData1->RecordCount(), 6);
    EXPECT_FALSE(QFileInfo::exists(Pdf));
}

TEST_F(ImpressaoTest, EveryBafflePreviewIsANewModalWindowThatTheBaffleWindowTakesAlong)
{
    TfrmDefletor* f = AbrirDefletor();
    QPointer<TfrmDefletor> defletor = f;
    std::vector<QPointer<TfrmPreview>> janelas;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        f->edtnG->SetValue(4 + vez);
        Inicios = 0;
        const bool mostrado = ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                              [&](TfrmPreview* p) {
                                                  janelas.emplace_back(p);
                                                  EXPECT_EQ(p->parent(), f);
                                                  EXPECT_TRUE(p->isModal());
                                                  EXPECT_EQ(p->windowTitle(), "Preview - Defletor");
                                                  EXPECT_EQ(p->Titulo(), "Preview - Defletor");
                                                  EXPECT_EQ(p->Edit1->text(), "100");
                                                  EXPECT_EQ(p->frPreview1->Zoom(), 100);
                                                  EXPECT_EQ(f->frReport1->Preview(), p->frPreview1);
                                                  // The second preparation's pages, Ok's table in them.
                                                  EXPECT_EQ(p->frPreview1->Pages(), f->frReport1->PreparedPages());
                                                  EXPECT_EQ(Inicios, 2);
                                              });
        ASSERT_TRUE(mostrado);
        EXPECT_EQ(f->RxMemoryData1->RecordCount(), 4 + vez);
        EXPECT_TRUE(f->isVisible());
    }
    ASSERT_EQ(janelas.size(), 2u);
    ASSERT_NE(janelas[0], janelas[1]);
    for (const auto& j : janelas) {
        ASSERT_FALSE(j.isNull());
        EXPECT_FALSE(j->isVisible());
    }
    EXPECT_EQ(f->findChildren<TfrmPreview*>().size(), 2);
    EXPECT_EQ(f->frReport1->Preview(), janelas[1]->frPreview1);

    // A first preparation cancelled: no window, the report keeps the last one's control.
    PreparacoesACancelar = 1;
    Inicios = 0;
    EXPECT_FALSE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); }, [](TfrmPreview*) {}));
    EXPECT_EQ(Inicios, 1);
    EXPECT_EQ(f->findChildren<TfrmPreview*>().size(), 2);
    EXPECT_EQ(f->frReport1->Preview(), janelas[1]->frPreview1);

    // Closing the baffle window frees it and both previews with it.
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(defletor.isNull());
    EXPECT_TRUE(janelas[0].isNull());
    EXPECT_TRUE(janelas[1].isNull());
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
}

TEST_F(ImpressaoTest, TheModalBaffleWindowStaysOpenAfterAPrintAndAPreview)
{
    Confirmar(1);
    auto* f = new TfrmDefletor(Dono.get());
    ContarInicios(f->frReport1, Inicios);
    bool aberta = false;
    bool mostrado = false;
    QTimer::singleShot(0, f, [&] {
        QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
        mostrado = ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); }, [](TfrmPreview*) {});
        aberta = f->isVisible() && QApplication::activeModalWidget() == f;
        f->close();
    });
    f->exec();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(Inicios, 3);
    EXPECT_TRUE(QFileInfo::exists(Pdf));
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
}

// ---------------------------------------------------------------------------------------
// The main window's print, preview and printer set-up.

namespace {

class ImpressaoPrincipalTest : public PrincipalJanelaTest, protected TGanchos {
protected:
    void SetUp() override
    {
        PrincipalJanelaTest::SetUp();
        Ligar();
        ContarInicios(Janela->frReport1, Inicios);
    }

    void TearDown() override
    {
        PrincipalJanelaTest::TearDown();
        Desligar();
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const TMessageBoxRequest& r : Caixas)
            textos << r.Text;
        return textos;
    }
};

} // namespace

TEST_F(ImpressaoPrincipalTest, PrintRunsOkThenPrintsTheReportWithTheDialogsCopies)
{
    if (!TemPoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    DigitarExemplo();
    Janela->edtTitulo->setText(QStringLiteral("Telescópio de teste"));
    ASSERT_EQ(Janela->ListView2->Count(), 0);
    Confirmar(3);
    QTest::mouseClick(Janela->btnImprimir, Qt::LeftButton);

    EXPECT_TRUE(Caixas.empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Janela->ListView2->Count(), 19);
    EXPECT_EQ(Janela->dtDados->RecordCount(), 19);
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].Kind, TPrintDialogRequest::pdPrint);
    EXPECT_EQ(Pedidos[0].Copies, 1);
    EXPECT_FALSE(Pedidos[0].PageRangeEnabled);
    EXPECT_EQ(Inicios, 1);

    const TPdf pdf = LerPdf(Pdf);
    ASSERT_EQ(pdf.Paginas.size(), 3);
    ASSERT_EQ(pdf.Tamanhos.size(), 3);
    for (const QSizeF& t : pdf.Tamanhos)
        EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
    EXPECT_EQ(pdf.Paginas[1], pdf.Paginas[0]);
    EXPECT_EQ(pdf.Paginas[2], pdf.Paginas[0]);
    for (const char* texto : {"Telescópio de teste", "Dados do telescópio:", "D1 = 200,00", "Dall-Kirkham"})
        EXPECT_TRUE(pdf.Paginas[0].contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(ImpressaoPrincipalTest, CancellingPrintsNothingAndKeepsWhatOkComputed)
{
    DigitarExemplo();
    Dialogo = nullptr;
    Janela->actImprimir->trigger();
    EXPECT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(Janela->ListView2->Count(), 19);
    EXPECT_EQ(Janela->dtDados->RecordCount(), 19);
    EXPECT_EQ(Janela->ListView1->Count(), 2);

    Janela->actNovo->trigger();
    ASSERT_EQ(Janela->ListView2->Count(), 0);
    DigitarExemplo();
    Confirmar(2);
    PreparacoesACancelar = 1;
    Janela->actImprimir->trigger();
    EXPECT_EQ(Pedidos.size(), 2u);
    EXPECT_EQ(Inicios, 1);
    EXPECT_EQ(Janela->ListView2->Count(), 19);
    EXPECT_FALSE(QFileInfo::exists(Pdf));
    EXPECT_TRUE(Caixas.empty()) << Textos().join(" | ").toStdString();
}

TEST_F(ImpressaoPrincipalTest, AnErrorOfTheOkStepEndsTheCommand)
{
    // Figures whose Ritchey-Chretien b1 leaves the range of a double: Ok fails.
    Projeto.p = 1e300;
    Projeto.Gama = 1e-100;
    Projeto.d = 1e-100;
    Confirmar(1);
    Janela->actImprimir->trigger();
    Janela->actPreview->trigger();
    EXPECT_TRUE(Pedidos.empty()) << "the print dialog must not open";
    EXPECT_EQ(Inicios, 0) << "nothing may be prepared";
    EXPECT_TRUE(Janela->findChildren<TfrmPreview*>().isEmpty());
    EXPECT_EQ(Textos(), QStringList({"Floating point overflow.", "Floating point overflow."}));
    EXPECT_FALSE(HourglassCursorShown());
}

TEST_F(ImpressaoPrincipalTest, EveryPreviewIsANewWindowThatTheMainWindowTakesAlong)
{
    DigitarExemplo();
    std::vector<QPointer<TfrmPreview>> janelas;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Inicios = 0;
        // The desktop gives the focus back to the main window once a preview has gone.
        // (A hidden transient child still counts as active for qWaitForWindowActive.)
        Janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Janela.get(); }, 2000));
        // Ctrl+P from a field.
        const bool mostrado =
            ComPreviewModal([&] { QTest::keyClick(Janela->edtD1, Qt::Key_P, Qt::ControlModifier); },
                            [&](TfrmPreview* p) {
                                janelas.emplace_back(p);
                                EXPECT_EQ(p->parent(), Janela.get());
                                EXPECT_EQ(p->windowTitle(), "Preview - Projeto Básico");
                                EXPECT_EQ(p->Edit1->text(), "100");
                                EXPECT_EQ(p->frPreview1->Zoom(), 100);
                                EXPECT_EQ(Janela->frReport1->Preview(), p->frPreview1);
                                EXPECT_EQ(p->frPreview1->PageCount(), 1);
                                EXPECT_EQ(Inicios, 2);
                                EXPECT_EQ(Janela->ListView2->Count(), 19);
                            });
        ASSERT_TRUE(mostrado);
    }
    ASSERT_EQ(janelas.size(), 2u);
    ASSERT_NE(janelas[0], janelas[1]);
    for (const auto& j : janelas) {
        ASSERT_FALSE(j.isNull());
        EXPECT_FALSE(j->isVisible());
    }
    // Both preparations of a preview write the same texts.
    const TfrPreparedReport segunda = Janela->frReport1->PreparedPages();
    EXPECT_EQ(janelas[1]->frPreview1->Pages(), segunda);
    EXPECT_EQ(janelas[0]->frPreview1->Pages(), segunda);

    // The first preparation cancelled: no window.
    PreparacoesACancelar = 1;
    EXPECT_FALSE(ComPreviewModal([&] { Janela->actPreview->trigger(); }, [](TfrmPreview*) {}));
    EXPECT_EQ(Janela->findChildren<TfrmPreview*>().size(), 2);
    EXPECT_EQ(Janela->frReport1->Preview(), janelas[1]->frPreview1);

    Janela.reset();
    EXPECT_TRUE(janelas[0].isNull());
    EXPECT_TRUE(janelas[1].isNull());
    EXPECT_TRUE(Caixas.empty()) << Textos().join(" | ").toStdString();
}

TEST_F(ImpressaoPrincipalTest, OnePrinterForTheWholeProgram)
{
    ASSERT_EQ(Janela->PrintDialog1->objectName(), "PrintDialog1");
    ASSERT_EQ(Janela->PrinterSetupDialog1->objectName(), "PrinterSetupDialog1");
    const QString inicial = CurrentPrinterName();
    const auto escolher = [this](const char* fila) {
        Dialogo = [fila](TPrintDialogRequest& r) {
            r.PrinterName = QString::fromLatin1(fila);
            return true;
        };
    };

    // The set-up dialog runs no Ok and no report.
    escolher("Fila B");
    Janela->actConfigurarImpressora->trigger();
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].Kind, TPrintDialogRequest::pdPrinterSetup);
    EXPECT_EQ(Pedidos[0].PrinterName, inicial);
    EXPECT_EQ(Janela->ListView2->Count(), 0);
    EXPECT_EQ(Inicios, 0);

    // The main window's print dialog opens with it, and so does the baffle window's,
    // whose choice the main window's next print dialog opens with in turn.
    Dialogo = nullptr;
    Janela->actImprimir->trigger();
    EXPECT_EQ(Pedidos.back().PrinterName, "Fila B");
    auto* defletor = new TfrmDefletor(Janela.get());
    defletor->show();
    escolher("Fila A");
    PreparacoesACancelar = 1;
    QTest::mouseClick(defletor->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(Pedidos.back().PrinterName, "Fila B");
    EXPECT_EQ(CurrentPrinterName(), "Fila A");
    defletor->close();
    Dialogo = nullptr;
    Janela->actImprimir->trigger();
    EXPECT_EQ(Pedidos.back().PrinterName, "Fila A");
    EXPECT_EQ(Pedidos.size(), 4u);
    EXPECT_TRUE(Caixas.empty()) << Textos().join(" | ").toStdString();
}

TEST_F(ImpressaoPrincipalTest, WithoutAPrinterTheDialogsFailAndOkHasRun)
{
    Impressoras.clear();
    DigitarExemplo();
    Confirmar(1);
    Janela->actImprimir->trigger();
    Janela->actConfigurarImpressora->trigger();
    EXPECT_EQ(Textos(), QStringList({"There is no default printer currently selected.",
                                     "There is no default printer currently selected."}));
    EXPECT_EQ(Caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Caixas[0].Caption, "Projeto Vorlane");
    EXPECT_TRUE(Pedidos.empty());
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(Janela->ListView2->Count(), 19);
}

// ---------------------------------------------------------------------------------------
// Through CUPS: the queue that ./dev test sets up (VORLANE_CUPS_QUEUE), whose PDFs land in
// VORLANE_CUPS_PDF.

namespace {

class ImpressaoCupsTest : public ImpressaoTest {
protected:
    void SetUp() override
    {
        Fila = qEnvironmentVariable("VORLANE_CUPS_QUEUE");
        Saida = qEnvironmentVariable("VORLANE_CUPS_PDF");
        if (qEnvironmentVariableIsSet("VORLANE_CUPS_ERROR"))
            FAIL() << "The CUPS queue for the printing tests could not be set up: "
                   << qEnvironmentVariable("VORLANE_CUPS_ERROR").toStdString();
        if (Fila.isEmpty()) {
            const QString motivo = qEnvironmentVariable("VORLANE_CUPS_SKIP");
            GTEST_SKIP() << "No CUPS queue for the printing tests: "
                         << (motivo.isEmpty() ? QStringLiteral("run them through ./dev test") : motivo).toStdString();
        }
        if (!TemPoppler())
            GTEST_SKIP() << "poppler-utils not installed";
        ImpressaoTest::SetUp();
        // The system's own printers and dialogs, not the test's.
        SetInstalledPrintersHook({});
        Printer().setOutputFileName(QString());
        ASSERT_TRUE(InstalledPrinters().contains(Fila)) << InstalledPrinters().join(", ").toStdString();
        ASSERT_TRUE(SelectPrinter(Fila));
        // cups-pdf names its PDF after the job's title: one of this process's own, as
        // other tests may print through the same queue at the same time.
        static int trabalhos = 0;
        Titulo = QStringLiteral("VorlaneTeste%1x%2").arg(QCoreApplication::applicationPid()).arg(++trabalhos);
        Printer().setDocName(Titulo);
    }

    void TearDown() override
    {
        Printer().setDocName(QString());
        ImpressaoTest::TearDown();
    }

    // Waits until cups-pdf has written the job's whole PDF, and reads it.
    TPdf Esperar()
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 90000) {
            const QStringList nomes = QDir(Saida).entryList({QStringLiteral("*%1*.pdf").arg(Titulo)}, QDir::Files);
            if (nomes.size() > 1) {
                ADD_FAILURE() << "more than one PDF of " << Titulo.toStdString() << " in " << Saida.toStdString();
                return TPdf();
            }
            if (nomes.size() == 1) {
                // Until its cross-reference table is there, pdfinfo reads no page.
                TPdf pdf = LerPdf(QDir(Saida).filePath(nomes[0]));
                if (!pdf.Tamanhos.isEmpty())
                    return pdf;
            }
            QTest::qWait(100);
        }
        ADD_FAILURE() << "no PDF of " << Titulo.toStdString() << " from the queue " << Fila.toStdString() << " in "
                      << Saida.toStdString() << " after 90 s";
        return TPdf();
    }

    QString Fila;
    QString Saida;
    QString Titulo;
};

} // namespace

TEST_F(ImpressaoCupsTest, TheBaffleReportComesOutOfTheQueuePageByPage)
{
    TfrmDefletor* f = AbrirDefletor();
    f->edtnG->SetValue(40);
    Dialogo = [this](TPrintDialogRequest& r) {
        EXPECT_EQ(r.PrinterName, Fila);
        r.Copies = 3;
        return true;
    };
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Tamanhos.size(), 6);
    for (const QSizeF& t : pdf.Tamanhos)
        EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
    ASSERT_EQ(pdf.Paginas.size(), 6);
    EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Glare")));
    EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Diâmetro interno do tubo = 60,00")))
        << pdf.Paginas[0].toStdString();
    EXPECT_FALSE(pdf.Paginas[3].contains(QStringLiteral("Diâmetro interno do tubo")));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pdf.Paginas[i], pdf.Paginas[i < 3 ? 0 : 3]) << "sheet " << i + 1;
    EXPECT_TRUE(pdf.Paginas[5].contains(QStringLiteral("40"))) << pdf.Paginas[5].toStdString();
}

TEST_F(ImpressaoCupsTest, ASavedPreparedReportOpensAgainAndPrintsFromThePreviewWindow)
{
    TfrmDefletor* f = AbrirDefletor();
    f->edtnG->SetValue(40);
    const QString frp = Pasta.filePath(QStringLiteral("defletor.frp"));
    TfrPreview::SetFileDialogHook([&](QFileDialog&) { return frp; });
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [](TfrmPreview* p) { QTest::mouseClick(p->btnSalvar, Qt::LeftButton); }));
    const TfrPreparedReport salvo = f->frReport1->PreparedPages();
    ASSERT_EQ(salvo.Count(), 2);

    // Later, another preview: the saved report opened over it, and printed twice.
    f->edtnG->SetValue(4);
    Dialogo = [](TPrintDialogRequest& r) {
        r.Copies = 2;
        return true;
    };
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [&](TfrmPreview* p) {
                                    QTest::mouseClick(p->btnAbrir, Qt::LeftButton);
                                    EXPECT_EQ(p->frPreview1->Pages(), salvo);
                                    QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                }));
    TfrPreview::SetFileDialogHook({});
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Paginas.size(), 4);
    EXPECT_EQ(pdf.Paginas[0], pdf.Paginas[1]);
    EXPECT_EQ(pdf.Paginas[2], pdf.Paginas[3]);
    EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Glare")));
    EXPECT_FALSE(pdf.Paginas[2].contains(QStringLiteral("Diâmetro interno do tubo")));
}

TEST_F(ImpressaoCupsTest, TheMainReportComesOutOfTheQueueThreeTimes)
{
    auto janela = std::make_unique<TfrmVorlane>();
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    janela->AtribuirValor(janela->edtD1, 200);
    janela->AtribuirValor(janela->edtfD, 4);
    janela->AtribuirValor(janela->edty, 4);
    janela->AtribuirValor(janela->edte, 200);
    janela->AtribuirValor(janela->edti, 20);
    janela->edtTitulo->setText(QStringLiteral("Telescópio de teste"));
    Dialogo = [this](TPrintDialogRequest& r) {
        EXPECT_EQ(r.PrinterName, Fila);
        r.Copies = 3;
        return true;
    };
    janela->actImprimir->trigger();
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Tamanhos.size(), 3);
    for (const QSizeF& t : pdf.Tamanhos)
        EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
    ASSERT_EQ(pdf.Paginas.size(), 3);
    EXPECT_EQ(pdf.Paginas[1], pdf.Paginas[0]);
    EXPECT_EQ(pdf.Paginas[2], pdf.Paginas[0]);
    for (const char* texto : {"Telescópio de teste", "Dados do telescópio:", "D1 = 200,00", "Índices de deformação:"})
        EXPECT_TRUE(pdf.Paginas[0].contains(QString::fromUtf8(texto))) << texto << "\n"
                                                                        << pdf.Paginas[0].toStdString();
}

// ---------------------------------------------------------------------------------------
// No printer on the machine: CUPS pointed at a socket where nothing listens, in a process
// of its own, since CUPS keeps the server it first talked to.

TEST(SemImpressora, TheErrorReachesTheDefaultHandler)
{
    if (!qEnvironmentVariableIsSet("VORLANE_SEM_FILA")) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VORLANE_SEM_FILA"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("CUPS_SERVER"), pasta.filePath(QStringLiteral("ninguem.sock")));
        ambiente.remove(QStringLiteral("VORLANE_CUPS_SERVER"));
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess filho;
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SemImpressora.TheErrorReachesTheDefaultHandler")});
        ASSERT_TRUE(filho.waitForFinished(120000));
        const QString saida = QString::fromUtf8(filho.readAll());
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        return;
    }

    ASSERT_TRUE(InstalledPrinters().isEmpty()) << InstalledPrinters().join(", ").toStdString();
    ProjetoExemplo();
    Projeto.LTotal = 800;
    Projeto.nG = 4;
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    QList<TMessageBoxRequest> caixas;
    SetMessageBoxHook([&](const TMessageBoxRequest& r) { caixas << r; });
    TfrReport::SetProgressHook([](const TfrProgress&) { return true; });
    auto dono = std::make_unique<QWidget>();

    auto* f = new TfrmDefletor(dono.get());
    int inicios = 0;
    ContarInicios(f->frReport1, inicios);
    f->show();
    f->edtnG->SetValue(5);
    QTest::mouseClick(f->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(caixas[0].Caption, "Projeto Vorlane");
    EXPECT_EQ(caixas[0].Text, "There is no default printer currently selected.");
    EXPECT_EQ(f->RxMemoryData1->RecordCount(), 5);
    EXPECT_EQ(inicios, 0);

    // In the preview window the set-up fails the same way; printing does nothing.
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [](TfrmPreview* p) {
                                    QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                    QTest::mouseClick(p->btnConfigurarImpressora, Qt::LeftButton);
                                }));
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas[1].Text, "There is no default printer currently selected.");

    // The main window's print and printer set-up, after its Ok.
    dono.reset();
    auto janela = std::make_unique<TfrmVorlane>();
    janela->show();
    janela->AtribuirValor(janela->edtD1, 200);
    janela->actImprimir->trigger();
    janela->actConfigurarImpressora->trigger();
    ASSERT_EQ(caixas.size(), 4);
    EXPECT_EQ(caixas[2].Text, "There is no default printer currently selected.");
    EXPECT_EQ(caixas[3].Text, "There is no default printer currently selected.");
    EXPECT_EQ(janela->ListView2->Count(), 19);

    janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfrReport::SetProgressHook({});
    SetMessageBoxHook({});
}
