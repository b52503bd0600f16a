// Printing and previewing the designer's two reports from their windows: the Ok step
// first, the print dialog, the preparation, the copies page by page, the preview window
// made for every preview, the one printer of the program; then the same prints sent
// through a real CUPS queue (cups-pdf) and read back from the PDFs it writes, and the
// error when the machine has no printer at all.

#include "Ganchos.h"
#include "Modal.h"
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
#include "FrpFile.h"
#include "PrintJob.h"
#include "PrintServer.h"
#include "Report.h"
#include "ReportPreview.h"
#include "TesteNoFilho.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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

// A preview window shown modally by the command, closed by its own Sair button once
// `visto` has seen it.
bool ComPreviewModal(const std::function<void()>& comando, const std::function<void(TfrmPreview*)>& visto)
{
    return ComModal<TfrmPreview>(comando, [&](TfrmPreview* janela) {
        visto(janela);
        QTest::mouseClick(janela->btnSair, Qt::LeftButton);
    });
}

// Common ground of every printing test: the preparation answered, the dialogs answered
// by `Dialogo`, and prints going to a PDF file instead of a printer.
class TGanchos {
protected:
    void Ligar()
    {
        ASSERT_TRUE(Pasta.isValid());
        AnswerProgress([this](const TfrProgress& p) {
            return !(p.Stage == TfrProgress::psPreparing && PreparacoesACancelar > 0 && p.Step == 1 &&
                     PreparacoesACancelar--);
        });
        InstallPrinters([this] {
            ++Consultas;
            return Impressoras;
        });
        AnswerPrintDialogs([this](TPrintDialogAnswer& r) {
            Pedidos.push_back(r);
            return Dialogo ? Dialogo(r) : false;
        });
        // The dialogs open on the first of the test's printers, which prints into the file.
        ASSERT_TRUE(SelectPrinter(Impressoras.first()));
        Pdf = Pasta.filePath(QStringLiteral("impresso.pdf"));
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(Pdf);
    }

    void Desligar()
    {
        AnswerProgress({});
        AnswerPrintDialogs({});
        InstallPrinters({});
        Printer().setOutputFileName(QString());
    }

    // Confirms with that many copies, on the printer it opens with.
    void Confirmar(int copias)
    {
        Dialogo = [copias](TPrintDialogAnswer& r) {
            r.Copies = copias;
            return true;
        };
    }

    QTemporaryDir Pasta;
    QString Pdf;
    QStringList Impressoras{QStringLiteral("Fila A"), QStringLiteral("Fila B")};
    std::function<bool(TPrintDialogAnswer&)> Dialogo;
    std::vector<TPrintDialogAnswer> Pedidos;
    int PreparacoesACancelar = 0;
    int Inicios = 0;
    int Consultas = 0; // of the installed printers
};

class ImpressaoTest : public ::testing::Test, protected TGanchos {
protected:
    void SetUp() override
    {
        ProjetoExemplo();
        Projeto.LTotal = 800;
        Projeto.nG = 4;
        TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Caixas << r.Text; });
        Ligar();
        Dono = std::make_unique<QWidget>();
    }

    void TearDown() override
    {
        Dono.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Desligar();
        CatchMessageBoxes({});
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

// The two windows that own a report, as the printing tests drive them.
namespace {

struct TJanelaRelatorio {
    const char* Nome;
    // The window, shown, with inputs whose report has `Paginas` pages; `dono` keeps it.
    std::function<QWidget*(std::unique_ptr<QWidget>& dono)> Abrir;
    std::function<void(QWidget*)> Imprimir;
    std::function<TfrReport*(QWidget*)> Relatorio;
    int Paginas;
    std::vector<const char*> TextosDaPrimeira; // texts that the first page shows
    // What Ok computes (row counts of its lists and tables): when the window opens, after
    // an Ok on those inputs, and after an Ok on the inputs that `Mudar` gives.
    std::function<std::vector<int>(QWidget*)> Resultado;
    std::vector<int> AntesDoOk;
    std::vector<int> DepoisDoOk;
    std::function<void(QWidget*)> Mudar;
    std::vector<int> DepoisDeMudar;
};

void PrintTo(const TJanelaRelatorio& janela, std::ostream* os)
{
    *os << janela.Nome;
}

void AtribuirExemplo(TfrmVorlane* janela)
{
    janela->AtribuirValor(janela->edtD1, 200);
    janela->AtribuirValor(janela->edtfD, 4);
    janela->AtribuirValor(janela->edty, 4);
    janela->AtribuirValor(janela->edte, 200);
    janela->AtribuirValor(janela->edti, 20);
    janela->edtTitulo->setText(QStringLiteral("Telescópio de teste"));
}

QWidget* AbrirPrincipal(std::unique_ptr<QWidget>& dono)
{
    auto janela = std::make_unique<TfrmVorlane>();
    janela->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    AtribuirExemplo(janela.get());
    dono = std::move(janela);
    return dono.get();
}

QWidget* AbrirDefletorDe100Paradas(std::unique_ptr<QWidget>& dono)
{
    auto* f = new TfrmDefletor(dono.get());
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    f->edtnG->SetValue(100);
    return f;
}

TfrmVorlane* Principal(QWidget* w)
{
    return static_cast<TfrmVorlane*>(w);
}

TfrmDefletor* Defletor(QWidget* w)
{
    return static_cast<TfrmDefletor*>(w);
}

const TJanelaRelatorio JanelasRelatorio[] = {
    {"Principal",
     AbrirPrincipal,
     [](QWidget* w) { Principal(w)->actImprimir->trigger(); },
     [](QWidget* w) { return Principal(w)->frReport1; },
     1,
     {"Telescópio de teste", "Dados do telescópio:", "D1 = 200,00", "Dall-Kirkham", "Índices de deformação:"},
     [](QWidget* w) -> std::vector<int> {
         return {Principal(w)->ListView2->Count(), Principal(w)->dtDados->RecordCount(),
                 Principal(w)->ListView1->Count()};
     },
     {0, 0, 0},
     {19, 19, 2},
     // Novo empties the lists; the same figures typed again.
     [](QWidget* w) {
         Principal(w)->actNovo->trigger();
         EXPECT_EQ(Principal(w)->ListView2->Count(), 0);
         AtribuirExemplo(Principal(w));
     },
     {19, 19, 2}},
    {"Defletor",
     AbrirDefletorDe100Paradas,
     [](QWidget* w) { QTest::mouseClick(Defletor(w)->btnImprimir, Qt::LeftButton); },
     [](QWidget* w) { return Defletor(w)->frReport1; },
     3,
     {"Glare", "Diâmetro interno do tubo = 60,00"},
     [](QWidget* w) -> std::vector<int> {
         return {Defletor(w)->RxMemoryData1->RecordCount(), Defletor(w)->ListView1->Count()};
     },
     {4, 4},
     {100, 100},
     [](QWidget* w) { Defletor(w)->edtnG->SetValue(9); },
     {9, 9}},
};

std::string NomeDaJanela(const ::testing::TestParamInfo<TJanelaRelatorio>& info)
{
    return info.param.Nome;
}

// Qt's own print dialog, answered through its widgets as a user does.
QWidget* Filho(QPrintDialog* dialogo, const char* nome)
{
    return dialogo->findChild<QWidget*>(QLatin1String(nome));
}

bool Mostrado(QPrintDialog* dialogo, const char* nome)
{
    QWidget* w = Filho(dialogo, nome);
    return w && w->isVisible() && w->isEnabled();
}

void Digitar(QSpinBox* campo, int valor)
{
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    QTest::keyClicks(campo, QString::number(valor));
    EXPECT_EQ(campo->value(), valor);
}

// The copies and the pages sit behind the dialog's "Options >>" button.
void MostrarOpcoes(QPrintDialog* dialogo)
{
    if (Mostrado(dialogo, "copies"))
        return;
    for (QPushButton* b : dialogo->findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral("Options")))
            QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(Mostrado(dialogo, "copies"));
}

void Copias(QPrintDialog* dialogo, int copias)
{
    MostrarOpcoes(dialogo);
    if (auto* campo = qobject_cast<QSpinBox*>(Filho(dialogo, "copies")))
        Digitar(campo, copias);
}

void ClicarImprimir(QPrintDialog* dialogo)
{
    auto* botoes = dialogo->findChild<QDialogButtonBox*>();
    ASSERT_NE(botoes, nullptr);
    for (QAbstractButton* b : botoes->buttons())
        if (botoes->buttonRole(b) == QDialogButtonBox::AcceptRole) {
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_FALSE(dialogo->isVisible()) << "the print dialog refused its choices";
            return;
        }
    ADD_FAILURE() << "the print dialog has no Print button";
}

// Every page choice of Qt's print dialog.
const char* const EscolhasDePaginas[] = {
    "gbPrintRange",  "printRange",       "from",           "to",          "pagesRadioButton",
    "pagesLineEdit", "printCurrentPage", "printSelection", "pageSetCombo"};

// A number of five characters or more on the page that no other page shows: which page a
// sheet of the PDF is.
QString Assinatura(const TfrPreparedReport& relatorio, int pagina)
{
    const QRegularExpression numero(QStringLiteral("^-?[\\d.,]{5,}$"));
    for (const TfrOp& op : relatorio.Pages.at(pagina).Ops) {
        if (op.Kind != TfrOpKind::Text || !numero.match(op.Text).hasMatch())
            continue;
        bool unica = true;
        for (int outra = 0; outra < relatorio.Count() && unica; ++outra)
            if (outra != pagina)
                for (const TfrOp& o : relatorio.Pages.at(outra).Ops)
                    unica = unica && !o.Text.contains(op.Text);
        if (unica)
            return op.Text;
    }
    return QString();
}

// The page (1-based) that each sheet shows, 0 for a sheet that is none of them.
std::vector<int> PaginasDasFolhas(const TPdf& pdf, const TfrPreparedReport& relatorio)
{
    std::vector<int> paginas;
    for (const QString& folha : pdf.Paginas) {
        int achada = 0;
        for (int p = 0; p < relatorio.Count() && !achada; ++p) {
            const QString assinatura = Assinatura(relatorio, p);
            if (!assinatura.isEmpty() && folha.contains(assinatura))
                achada = p + 1;
        }
        paginas.push_back(achada);
    }
    return paginas;
}

// Each page `copias` times before the next.
std::vector<int> CadaPagina(const std::vector<int>& paginas, int copias)
{
    std::vector<int> folhas;
    for (int p : paginas)
        folhas.insert(folhas.end(), static_cast<size_t>(copias), p);
    return folhas;
}

std::vector<int> Paginas1A(int n)
{
    std::vector<int> paginas;
    for (int p = 1; p <= n; ++p)
        paginas.push_back(p);
    return paginas;
}

// The PDF's sheets are the report's pages in this order, on A4, the first with the texts
// of the report's first page.
void ConferirPdf(const TPdf& pdf, const TJanelaRelatorio& j, QWidget* janela, const std::vector<int>& esperadas)
{
    const TfrPreparedReport& relatorio = j.Relatorio(janela)->PreparedPages();
    ASSERT_EQ(relatorio.Count(), j.Paginas);
    for (const QSizeF& t : pdf.Tamanhos)
        EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
    EXPECT_EQ(PaginasDasFolhas(pdf, relatorio), esperadas);
    ASSERT_FALSE(pdf.Paginas.isEmpty());
    for (const char* texto : j.TextosDaPrimeira)
        EXPECT_TRUE(pdf.Paginas[0].contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.Paginas[0].toStdString();
}

// The print commands of both windows, the dialog answered as the user would and the
// sheets written to a PDF file.
class ImpressaoJanelaTest : public ImpressaoTest, public ::testing::WithParamInterface<TJanelaRelatorio> {
protected:
    QWidget* Abrir()
    {
        QWidget* janela = GetParam().Abrir(Dono);
        ContarInicios(GetParam().Relatorio(janela), Inicios);
        EXPECT_EQ(GetParam().Resultado(janela), GetParam().AntesDoOk);
        return janela;
    }
};

} // namespace

TEST_P(ImpressaoJanelaTest, PrintRunsOkThenSendsEveryPageThatManyTimesBeforeTheNext)
{
    if (!TemPoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    QWidget* janela = Abrir();
    Confirmar(3);
    GetParam().Imprimir(janela);

    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    EXPECT_EQ(GetParam().Resultado(janela), GetParam().DepoisDoOk);
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].Kind, TPrintDialogAnswer::pdPrint);
    EXPECT_EQ(Pedidos[0].Copies, 1);
    EXPECT_FALSE(Pedidos[0].PageRangeEnabled);
    EXPECT_EQ(Inicios, 1);
    ConferirPdf(LerPdf(Pdf), GetParam(), janela, CadaPagina(Paginas1A(GetParam().Paginas), 3));
    EXPECT_TRUE(janela->isVisible());
}

TEST_P(ImpressaoJanelaTest, CancellingThePrintDialogOrThePreparationPrintsNothingAndKeepsWhatOkComputed)
{
    QWidget* janela = Abrir();
    Dialogo = nullptr; // cancelled
    GetParam().Imprimir(janela);
    EXPECT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(GetParam().Resultado(janela), GetParam().DepoisDoOk);

    GetParam().Mudar(janela);
    Confirmar(2);
    PreparacoesACancelar = 1;
    GetParam().Imprimir(janela);
    EXPECT_EQ(Pedidos.size(), 2u);
    EXPECT_EQ(Inicios, 1);
    EXPECT_EQ(GetParam().Resultado(janela), GetParam().DepoisDeMudar);

    EXPECT_FALSE(QFileInfo::exists(Pdf));
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    EXPECT_TRUE(janela->isVisible());
}

TEST_P(ImpressaoJanelaTest, WithoutAPrinterThePrintDialogFailsAfterTheOkStep)
{
    Impressoras.clear();
    QList<TMessageBoxRequest> caixas;
    CatchMessageBoxes([&](const TMessageBoxRequest& r) { caixas << r; });
    QWidget* janela = Abrir();
    Confirmar(1);
    GetParam().Imprimir(janela);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].Text, "There is no default printer currently selected.");
    EXPECT_EQ(caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(caixas[0].Caption, "Projeto Vorlane");
    EXPECT_TRUE(Pedidos.empty());
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(GetParam().Resultado(janela), GetParam().DepoisDoOk);
    EXPECT_FALSE(QFileInfo::exists(Pdf));
}

INSTANTIATE_TEST_SUITE_P(Janelas, ImpressaoJanelaTest, ::testing::ValuesIn(JanelasRelatorio), NomeDaJanela);

// Building the windows asks no print server; the first print still opens on "Win2PDF",
// which the report templates name, when it is installed.
TEST_F(ImpressaoTest, BuildingTheWindowsLooksNoPrinterUpAndTheFirstPrintOpensOnTheTemplatesPrinter)
{
    Impressoras = {QStringLiteral("Fila A"), QStringLiteral("Win2PDF")};
    ASSERT_TRUE(SelectPrinter(QStringLiteral("Fila A")));
    const int antes = Consultas;
    auto janela = std::make_unique<TfrmVorlane>();
    auto* defletor = new TfrmDefletor(janela.get());
    EXPECT_EQ(Consultas, antes);

    Dialogo = nullptr; // cancelled
    janela->actImprimir->trigger();
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].PrinterName, "Win2PDF");
    EXPECT_GT(Consultas, antes);
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    delete defletor;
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
        const bool mostrado = ComPreviewModal([&] { QTest::keyClick(Janela->edtD1, Qt::Key_P, Qt::ControlModifier); },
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
        Dialogo = [fila](TPrintDialogAnswer& r) {
            r.PrinterName = QString::fromLatin1(fila);
            return true;
        };
    };

    // The set-up dialog runs no Ok and no report.
    escolher("Fila B");
    Janela->actConfigurarImpressora->trigger();
    ASSERT_EQ(Pedidos.size(), 1u);
    EXPECT_EQ(Pedidos[0].Kind, TPrintDialogAnswer::pdPrinterSetup);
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

TEST_F(ImpressaoPrincipalTest, WithoutAPrinterThePrinterSetUpFailsAndRunsNoOk)
{
    Impressoras.clear();
    DigitarExemplo();
    Confirmar(1);
    Janela->actConfigurarImpressora->trigger();
    EXPECT_EQ(Textos(), QStringList({"There is no default printer currently selected."}));
    EXPECT_EQ(Caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Caixas[0].Caption, "Projeto Vorlane");
    EXPECT_TRUE(Pedidos.empty());
    EXPECT_EQ(Inicios, 0);
    EXPECT_EQ(Janela->ListView2->Count(), 0);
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
        InstallPrinters({});
        Printer().setOutputFileName(QString());
        ASSERT_TRUE(InstalledPrinters().contains(Fila)) << InstalledPrinters().join(", ").toStdString();
        ASSERT_TRUE(SelectPrinter(Fila));
        NovoTitulo();
        // The temporary files of the jobs land in a folder of the test's own.
        ASSERT_TRUE(Temporaria.isValid());
        TmpdirAntes = qgetenv("TMPDIR");
        TmpdirDefinido = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(Temporaria.path()));
    }

    void TearDown() override
    {
        if (TmpdirDefinido)
            qputenv("TMPDIR", TmpdirAntes);
        else
            qunsetenv("TMPDIR");
        Printer().setDocName(QString());
        ImpressaoTest::TearDown();
    }

    // What the jobs left in the temporary folder.
    QStringList Temporarios() const
    {
        return QDir(Temporaria.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // cups-pdf names its PDF after the job's title: one that no job of this run, of
    // another test printing at the same time or of an earlier run has, for the next job.
    QString NovoTitulo()
    {
        Titulo = QStringLiteral("VorlaneTeste%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        Printer().setDocName(Titulo);
        return Titulo;
    }

    // The PDFs of the queue's output folder whose name holds that title.
    QStringList PdfsDe(const QString& titulo) const
    {
        return QDir(Saida).entryList({QStringLiteral("*%1*.pdf").arg(titulo)}, QDir::Files);
    }

    // No PDF of that job, and none left behind when there was one.
    void SemPdf(const QString& titulo)
    {
        const QStringList pdfs = PdfsDe(titulo);
        EXPECT_EQ(pdfs, QStringList());
        for (const QString& nome : pdfs)
            QFile::remove(QDir(Saida).filePath(nome));
    }

    // Waits until cups-pdf has written the last job's whole PDF, reads it and removes it.
    TPdf Esperar()
    {
        QStringList nomes;
        qint64 lido = -1; // the size of the file when pdfinfo last read it
        TPdf pdf;
        const bool pronto = QTest::qWaitFor(
            [&] {
                nomes = PdfsDe(Titulo);
                if (nomes.size() != 1)
                    return nomes.size() > 1;
                // Until its cross-reference table is there, pdfinfo reads no page.
                const QString arquivo = QDir(Saida).filePath(nomes[0]);
                const qint64 tamanho = QFileInfo(arquivo).size();
                if (tamanho != lido) {
                    lido = tamanho;
                    pdf = LerPdf(arquivo);
                }
                return !pdf.Tamanhos.isEmpty();
            },
            90000);
        for (const QString& nome : nomes)
            EXPECT_TRUE(QFile::remove(QDir(Saida).filePath(nome))) << nome.toStdString();
        if (nomes.size() > 1) {
            ADD_FAILURE() << "more than one PDF of " << Titulo.toStdString() << " in " << Saida.toStdString();
            return TPdf();
        }
        if (!pronto)
            ADD_FAILURE() << "no PDF of " << Titulo.toStdString() << " from the queue " << Fila.toStdString() << " in "
                          << Saida.toStdString() << " after 90 s";
        return pdf;
    }

    // The baffle report of 100 stops came out of the queue as a plain queue gives it: each of
    // its three pages twice in a row, in order, on A4, and nothing more.
    void ConferirDefletorEmDobro(QWidget* janela)
    {
        ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
        const TPdf pdf = Esperar();
        for (const QSizeF& t : pdf.Tamanhos)
            EXPECT_TRUE(A4(t)) << t.width() << " x " << t.height();
        EXPECT_EQ(PaginasDasFolhas(pdf, Defletor(janela)->frReport1->PreparedPages()), CadaPagina({1, 2, 3}, 2));
        ASSERT_FALSE(pdf.Paginas.isEmpty());
        EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Diâmetro interno do tubo = 60,00")));
    }

    // The titles of the server's jobs, pending, done or cancelled (or only those still to be
    // printed: CUPS_WHICHJOBS_ACTIVE).
    QStringList Trabalhos(int quais = CUPS_WHICHJOBS_ALL) const
    {
        cups_job_t* trabalhos = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, nullptr, 0, quais);
        QStringList titulos;
        for (int i = 0; i < n; ++i)
            titulos << QString::fromUtf8(trabalhos[i].title);
        cupsFreeJobs(n, trabalhos);
        return titulos;
    }

    QString Fila;
    QString Saida;
    QString Titulo;
    QTemporaryDir Temporaria;
    QByteArray TmpdirAntes;
    bool TmpdirDefinido = false;
};

} // namespace

TEST_F(ImpressaoCupsTest, ASavedPreparedReportOpensAgainAndPrintsFromThePreviewWindow)
{
    TfrmDefletor* f = AbrirDefletor();
    f->edtnG->SetValue(40);
    const QString frp = Pasta.filePath(QStringLiteral("defletor.frp"));
    AnswerFileDialogs([&](QFileDialog&) { return QString(frp); });
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [](TfrmPreview* p) { QTest::mouseClick(p->btnSalvar, Qt::LeftButton); }));
    const TfrPreparedReport salvo = f->frReport1->PreparedPages();
    ASSERT_EQ(salvo.Count(), 2);

    // Later, another preview: the saved report opened over it, and printed twice.
    f->edtnG->SetValue(4);
    Dialogo = [](TPrintDialogAnswer& r) {
        r.Copies = 2;
        return true;
    };
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [&](TfrmPreview* p) {
                                    QTest::mouseClick(p->btnAbrir, Qt::LeftButton);
                                    EXPECT_EQ(p->frPreview1->Pages(), salvo);
                                    QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                }));
    AnswerFileDialogs({});
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Paginas.size(), 4);
    EXPECT_EQ(pdf.Paginas[0], pdf.Paginas[1]);
    EXPECT_EQ(pdf.Paginas[2], pdf.Paginas[3]);
    EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Glare")));
    EXPECT_FALSE(pdf.Paginas[2].contains(QStringLiteral("Diâmetro interno do tubo")));
}

namespace {

class ImpressaoCupsJanelaTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TJanelaRelatorio> {
protected:
    QWidget* Abrir() { return GetParam().Abrir(Dono); }

    void ConferirFolhas(QWidget* janela, const std::vector<int>& esperadas)
    {
        ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
        ConferirPdf(Esperar(), GetParam(), janela, esperadas);
    }
};

} // namespace

TEST_P(ImpressaoCupsJanelaTest, TheReportComesOutOfTheQueuePageByPageWithTheChosenCopies)
{
    QWidget* janela = Abrir();
    Dialogo = [this](TPrintDialogAnswer& r) {
        EXPECT_EQ(r.PrinterName, Fila);
        r.Copies = 3;
        return true;
    };
    GetParam().Imprimir(janela);
    ConferirFolhas(janela, CadaPagina(Paginas1A(GetParam().Paginas), 3));
}

// Qt's dialog shows page choices on a CUPS printer that these windows do not offer: none
// of them shows, and none that the dialog still holds reaches CUPS, which would pick
// sheets out of the pages the program repeats for the copies.
TEST_P(ImpressaoCupsJanelaTest, TheRealPrintDialogOffersNoPagesAndItsCopiesComeOutPageByPage)
{
    QWidget* janela = Abrir();
    AnswerPrintDialogs({});
    bool visto = false;
    const bool mostrado =
        ComModal<QPrintDialog>([&] { GetParam().Imprimir(janela); },
                               [&](QPrintDialog* d) {
                                   visto = true;
                                   Copias(d, 2);
                                   for (const char* escolha : EscolhasDePaginas)
                                       EXPECT_FALSE(Mostrado(d, escolha)) << escolha;
                                   // What a page choice would have left in the dialog.
                                   if (auto* conjunto = qobject_cast<QComboBox*>(Filho(d, "pageSetCombo")))
                                       conjunto->setCurrentIndex(2); // even pages
                                   if (auto* intervalo = qobject_cast<QAbstractButton*>(Filho(d, "printRange")))
                                       intervalo->setChecked(true);
                                   ClicarImprimir(d);
                               });
    ASSERT_TRUE(mostrado && visto);
    ConferirFolhas(janela, CadaPagina(Paginas1A(GetParam().Paginas), 2));
}

// A cancel in the printing progress window abandons the job: nothing of it reaches the
// queue. The queue takes its jobs in turn, so once a later job's PDF is out, a sheet of the
// cancelled one would be out too.
TEST_P(ImpressaoCupsJanelaTest, CancellingThePrintingProgressSendsNothingAndAWholePrintStillGivesEverySheet)
{
    QWidget* janela = Abrir();
    Confirmar(3);
    int folhas = 0;
    AnswerProgress([&](const TfrProgress& p) {
        if (p.Stage != TfrProgress::psPrinting)
            return true;
        folhas = p.Step;
        return p.Step < 2; // Cancelar with two sheets drawn
    });
    const QString cancelado = Titulo;
    GetParam().Imprimir(janela);
    EXPECT_EQ(folhas, 2);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(Temporarios(), QStringList());

    AnswerProgress([](const TfrProgress&) { return true; });
    NovoTitulo();
    GetParam().Imprimir(janela);
    ConferirFolhas(janela, CadaPagina(Paginas1A(GetParam().Paginas), 3));
    EXPECT_EQ(Temporarios(), QStringList());
    SemPdf(cancelado);
    const QStringList trabalhos = Trabalhos();
    EXPECT_FALSE(trabalhos.contains(cancelado));
    EXPECT_TRUE(trabalhos.contains(Titulo));
}

// A queue that refuses jobs: the print server's own message in the default handler's box,
// and the window stays as the Ok step left it.
TEST_P(ImpressaoCupsJanelaTest, AQueueThatRefusesTheJobShowsThePrintServersErrorAndTheWindowStays)
{
    const QString recusa = qEnvironmentVariable("VORLANE_CUPS_REJECTING");
    if (recusa.isEmpty())
        GTEST_SKIP() << "No queue that refuses jobs: ./dev test sets one up when run as root";
    QWidget* janela = Abrir();
    QList<TMessageBoxRequest> caixas;
    CatchMessageBoxes([&](const TMessageBoxRequest& r) { caixas << r; });
    Dialogo = [&](TPrintDialogAnswer& r) {
        r.PrinterName = recusa;
        r.Copies = 2;
        return true;
    };
    // Said before a sheet is drawn.
    int folhas = 0;
    AnswerProgress([&](const TfrProgress& p) {
        folhas = p.Stage == TfrProgress::psPrinting ? std::max(folhas, p.Step) : folhas;
        return true;
    });
    GetParam().Imprimir(janela);
    EXPECT_EQ(folhas, 0);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(caixas[0].Caption, "Projeto Vorlane");
    EXPECT_TRUE(caixas[0].Text.contains(QStringLiteral("\"%1\"").arg(recusa))) << caixas[0].Text.toStdString();
    EXPECT_TRUE(caixas[0].Text.contains(QStringLiteral("not accepting jobs"))) << caixas[0].Text.toStdString();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(GetParam().Resultado(janela), GetParam().DepoisDoOk);
    EXPECT_EQ(CurrentPrinterName(), recusa);
    EXPECT_EQ(Temporarios(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Janelas, ImpressaoCupsJanelaTest, ::testing::ValuesIn(JanelasRelatorio), NomeDaJanela);

// ---------------------------------------------------------------------------------------
// Where the job's PDF is drawn: in the user's temporary folder (TMPDIR), or in the system's
// when that one is missing or read-only, and always without a name, so that nothing of it
// is left behind whatever becomes of the program. A PDF that the disk could not hold whole
// is never sent: the printing error shows and the queue sees nothing.

namespace {

struct TPastaTemporaria {
    const char* Nome;
    const char* Disco; // TMPDIR on a tmpfs with these options, in a mount namespace of its own
    bool Existe;       // TMPDIR is there
    bool NoSistema;    // the PDF goes to the system's temporary folder
    bool Imprime;      // false: the printing error, and nothing sent
};

void PrintTo(const TPastaTemporaria& pasta, std::ostream* os)
{
    *os << pasta.Nome;
}

const TPastaTemporaria PastasTemporarias[] = {
    {"Propria", nullptr, true, false, true},
    {"Ausente", nullptr, false, true, true},
    {"SomenteLeitura", "ro,size=64k", true, true, true},
    {"Cheia", "size=8k", true, false, false},
};

std::string NomeDaPasta(const ::testing::TestParamInfo<TPastaTemporaria>& info)
{
    return info.param.Nome;
}

class ImpressaoCupsTemporarioTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TPastaTemporaria> {};

QStringList Entradas(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Whether the process holds a file open in that folder that has no name there.
bool ArquivoSemNomeEm(const QString& pasta)
{
    const QString prefixo = QFileInfo(pasta).canonicalFilePath() + QLatin1Char('/');
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        const QString alvo = fd.symLinkTarget();
        if (alvo.startsWith(prefixo) && alvo.endsWith(QStringLiteral(" (deleted)")))
            return true;
    }
    return false;
}

// The current folder of the process, for one test.
class TPastaAtual {
public:
    explicit TPastaAtual(const QString& pasta) : FAntes(QDir::currentPath()) { QDir::setCurrent(pasta); }
    ~TPastaAtual() { QDir::setCurrent(FAntes); }
    TPastaAtual(const TPastaAtual&) = delete;
    TPastaAtual& operator=(const TPastaAtual&) = delete;

private:
    QString FAntes;
};

} // namespace

TEST_P(ImpressaoCupsTemporarioTest, TheJobsPdfHasNoNameAndGoesOutOnlyWhenWrittenWhole)
{
    const TPastaTemporaria& caso = GetParam();
    if (caso.Disco && !NoFilhoDoTeste()) {
        QTemporaryDir disco;
        ASSERT_TRUE(disco.isValid());
        const QStringList espaco = {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                                    QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c")};
        const QString montar =
            QStringLiteral("mount -t tmpfs -o %1,mode=0777 tmpfs \"$1\"").arg(QLatin1String(caso.Disco));
        QProcess prova;
        prova.start(QStringLiteral("unshare"), espaco + QStringList{montar, QStringLiteral("sh"), disco.path()});
        if (!prova.waitForFinished(30000) || prova.exitStatus() != QProcess::NormalExit || prova.exitCode() != 0)
            GTEST_SKIP() << "a tmpfs cannot be mounted in a mount namespace of its own here: "
                         << (prova.readAllStandardError() + prova.errorString().toUtf8()).toStdString();
        TTesteNoFilho filho;
        filho.Antes = QStringList{QStringLiteral("unshare")} + espaco +
                      QStringList{montar + QStringLiteral(" && shift && exec \"$@\""), QStringLiteral("sh"),
                                  disco.path()};
        filho.Ambiente.insert(QStringLiteral("VORLANE_DISCO"), disco.path());
        const TFimDoFilho fim = RodarNoFilho(filho);
        EXPECT_TRUE(fim.Passou) << fim.Saida.toStdString();
        return;
    }

    QTemporaryDir partida; // the folder the program was started from
    ASSERT_TRUE(partida.isValid());
    const TPastaAtual atual(partida.path());
    const QString pasta = caso.Disco ? qEnvironmentVariable("VORLANE_DISCO")
                                     : Temporaria.filePath(QStringLiteral("tmp"));
    if (caso.Existe && !caso.Disco) {
        ASSERT_TRUE(QDir().mkpath(pasta));
    }
    qputenv("TMPDIR", QFile::encodeName(pasta));
    const QString destino = caso.NoSistema ? QStringLiteral("/tmp") : pasta;

    // Looked at while the sheets are drawn and while the job goes to the queue.
    int vistas = 0;
    QStringList nomes;
    bool semNome = false;
    AnswerProgress([&](const TfrProgress& p) {
        if (p.Stage == TfrProgress::psPrinting && p.Step > 0) {
            ++vistas;
            nomes += Entradas(pasta) + Entradas(partida.path());
            semNome = semNome || ArquivoSemNomeEm(destino);
        }
        return true;
    });
    QWidget* janela = AbrirDefletorDe100Paradas(Dono);
    Confirmar(1);
    QTest::mouseClick(Defletor(janela)->btnImprimir, Qt::LeftButton);

    ASSERT_GT(vistas, 0);
    EXPECT_EQ(nomes, QStringList()) << "a named file while the job is drawn or sent";
    EXPECT_TRUE(semNome) << "no file without a name in " << destino.toStdString();
    if (caso.Imprime) {
        ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
        EXPECT_EQ(PaginasDasFolhas(Esperar(), Defletor(janela)->frReport1->PreparedPages()), Paginas1A(3));
    } else {
        EXPECT_EQ(Caixas, QStringList({"Printer selected is not valid."}));
        EXPECT_FALSE(Trabalhos().contains(Titulo));
        SemPdf(Titulo);
    }
    EXPECT_EQ(Entradas(partida.path()), QStringList());
    if (caso.Existe) {
        EXPECT_EQ(Entradas(pasta), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Pastas, ImpressaoCupsTemporarioTest, ::testing::ValuesIn(PastasTemporarias), NomeDaPasta);

// ---------------------------------------------------------------------------------------
// A print server that stops answering half way through the job: the program neither freezes
// nor stays silent. Its progress window keeps going and Cancelar abandons the job; left
// alone, the job ends with the printing error once the server has been silent too long. A
// job that CUPS had created is cancelled there.

namespace {

// A print server in front of the test cupsd: it passes everything on until a job's
// document begins (the first bytes of a PDF), takes a little of it, and from then on
// neither reads nor answers on that connection. Such a connection is dropped after
// `fecharMs`, so that a client without a bound of its own still ends.
class TServidorQueEmudece {
public:
    TServidorQueEmudece(const QString& soquete, const QString& cupsd, int fecharMs)
        : FCupsd(QFile::encodeName(cupsd)), FFecharMs(fecharMs)
    {
        FOuvinte = Soquete(QFile::encodeName(soquete), false);
        if (FOuvinte < 0 || pipe(FParar) != 0)
            return;
        FFio = std::thread([this] { Rodar(); });
    }

    ~TServidorQueEmudece()
    {
        if (FFio.joinable()) {
            const char c = 0;
            EXPECT_EQ(write(FParar[1], &c, 1), 1);
            FFio.join();
        }
        for (int fd : {FOuvinte, FParar[0], FParar[1]})
            if (fd >= 0)
                close(fd);
    }
    TServidorQueEmudece(const TServidorQueEmudece&) = delete;
    TServidorQueEmudece& operator=(const TServidorQueEmudece&) = delete;

    bool Ouvindo() const { return FFio.joinable(); }
    bool Emudeceu() const { return FEmudeceu; }

private:
    struct TLigacao {
        int Cliente;
        int Servidor;
        QByteArray Cauda;        // the last bytes from the client, for a "%PDF" across two reads
        QElapsedTimer Emudecida; // not started while it answers
    };

    // A socket that listens there, or one connected there.
    static int Soquete(const QByteArray& caminho, bool conectar)
    {
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        if (caminho.size() >= static_cast<qsizetype>(sizeof endereco.sun_path))
            return -1;
        std::copy(caminho.begin(), caminho.end(), endereco.sun_path);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto* a = reinterpret_cast<const sockaddr*>(&endereco);
        if (fd >= 0 && (conectar ? connect(fd, a, sizeof endereco) == 0
                                 : bind(fd, a, sizeof endereco) == 0 && listen(fd, 16) == 0))
            return fd;
        if (fd >= 0)
            close(fd);
        return -1;
    }

    static bool EscreverTudo(int fd, const char* dados, ssize_t n)
    {
        while (n > 0) {
            const ssize_t escrito = write(fd, dados, static_cast<size_t>(n));
            if (escrito <= 0)
                return false;
            dados += escrito;
            n -= escrito;
        }
        return true;
    }

    // False when the connection is over.
    bool DoCliente(TLigacao& l)
    {
        char dados[16384];
        const ssize_t n = read(l.Cliente, dados, sizeof dados);
        if (n <= 0)
            return false;
        const QByteArray visto = l.Cauda + QByteArray(dados, static_cast<int>(n));
        const int pdf = visto.indexOf("%PDF-");
        if (pdf < 0) {
            l.Cauda = visto.right(4);
            return EscreverTudo(l.Servidor, dados, n);
        }
        // The document's first bytes go on; then nothing more.
        const ssize_t parte = std::max<ssize_t>(0, pdf + 5 - l.Cauda.size());
        l.Emudecida.start();
        FEmudeceu = true;
        return EscreverTudo(l.Servidor, dados, std::min(parte, n));
    }

    void Rodar()
    {
        std::vector<TLigacao> ligacoes;
        for (;;) {
            std::vector<pollfd> fds = {{FParar[0], POLLIN, 0}, {FOuvinte, POLLIN, 0}};
            for (const TLigacao& l : ligacoes) {
                // A silent connection is not read; only its end is seen.
                fds.push_back({l.Cliente, static_cast<short>(l.Emudecida.isValid() ? 0 : POLLIN), 0});
                fds.push_back({l.Servidor, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), 50) < 0 && errno != EINTR)
                break;
            if (fds[0].revents)
                break;
            std::vector<TLigacao> seguem;
            for (std::size_t i = 0; i < ligacoes.size(); ++i) {
                TLigacao& l = ligacoes[i];
                const short cliente = fds[2 + 2 * i].revents;
                const short servidor = fds[3 + 2 * i].revents;
                bool segue = true;
                if (cliente & (POLLIN | POLLHUP | POLLERR))
                    segue = !(cliente & (POLLHUP | POLLERR)) && DoCliente(l);
                if (segue && (servidor & (POLLIN | POLLHUP | POLLERR))) {
                    char dados[16384];
                    const ssize_t n = read(l.Servidor, dados, sizeof dados);
                    segue = n > 0 && (l.Emudecida.isValid() || EscreverTudo(l.Cliente, dados, n));
                }
                if (segue && l.Emudecida.isValid() && l.Emudecida.hasExpired(FFecharMs))
                    segue = false;
                if (segue) {
                    seguem.push_back(l);
                } else {
                    close(l.Cliente);
                    close(l.Servidor);
                }
            }
            // A new connection once those that poll saw are done with.
            if (fds[1].revents & POLLIN) {
                const int cliente = accept4(FOuvinte, nullptr, nullptr, SOCK_CLOEXEC);
                const int servidor = cliente >= 0 ? Soquete(FCupsd, true) : -1;
                if (servidor >= 0)
                    seguem.push_back({cliente, servidor, QByteArray(), QElapsedTimer()});
                else if (cliente >= 0)
                    close(cliente);
            }
            ligacoes = std::move(seguem);
        }
        for (const TLigacao& l : ligacoes) {
            close(l.Cliente);
            close(l.Servidor);
        }
    }

    QByteArray FCupsd;
    int FFecharMs;
    int FOuvinte = -1;
    int FParar[2] = {-1, -1};
    std::atomic<bool> FEmudeceu{false};
    std::thread FFio;
};

struct TEmudecido {
    const char* Nome;
    bool Cancelar; // Cancelar in the real progress window; otherwise the program waits alone
};

void PrintTo(const TEmudecido& caso, std::ostream* os)
{
    *os << caso.Nome;
}

std::string NomeDoEmudecido(const ::testing::TestParamInfo<TEmudecido>& info)
{
    return info.param.Nome;
}

class ImpressaoCupsEmudeceTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TEmudecido> {
protected:
    void TearDown() override
    {
        SetPrintServerPatience(0);
        if (!FServidorAntes.isEmpty())
            cupsSetServer(FServidorAntes.constData());
        ImpressaoCupsTest::TearDown();
    }

    // Every later request of the process goes through the server that falls silent.
    void PorServidor(const QString& soquete)
    {
        FServidorAntes = cupsServer();
        cupsSetServer(QFile::encodeName(soquete).constData());
    }

    QByteArray FServidorAntes;
};

} // namespace

TEST_P(ImpressaoCupsEmudeceTest, AServerThatStopsAnsweringMidJobNeitherFreezesTheProgramNorLeavesItSilent)
{
    const QString cupsd = qEnvironmentVariable("VORLANE_CUPS_SERVER");
    if (cupsd.isEmpty())
        GTEST_SKIP() << "No test cupsd of its own: ./dev test starts one when run as root";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString soquete = pasta.filePath(QStringLiteral("emudece.sock"));
    // Today's bound of the client library is minutes: the server drops the job after 25 s.
    TServidorQueEmudece servidor(soquete, cupsd, 25000);
    ASSERT_TRUE(servidor.Ouvindo()) << soquete.toStdString();
    PorServidor(soquete);
    if (!GetParam().Cancelar)
        SetPrintServerPatience(1500);

    QWidget* janela = AbrirDefletorDe100Paradas(Dono);
    Confirmar(2);
    // The real progress window; once the server has fallen silent, its Cancelar.
    AnswerProgress({});
    bool cancelado = false;
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        auto* progresso = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!GetParam().Cancelar || cancelado || !servidor.Emudeceu() || !progresso)
            return;
        auto* botao = progresso->findChild<QPushButton*>();
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), "Cancelar");
        QTest::mouseClick(botao, Qt::LeftButton);
        cancelado = true;
    });
    cancelar.start(20);
    QElapsedTimer tempo;
    tempo.start();
    QTest::mouseClick(Defletor(janela)->btnImprimir, Qt::LeftButton);
    const qint64 decorrido = tempo.elapsed();
    cancelar.stop();

    EXPECT_TRUE(servidor.Emudeceu()) << "the job's document never reached the server";
    EXPECT_LT(decorrido, 15000) << "the print waited on the silent server";
    if (GetParam().Cancelar) {
        EXPECT_TRUE(cancelado);
        EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    } else {
        EXPECT_EQ(Caixas, QStringList({"Printer selected is not valid."}));
    }
    EXPECT_TRUE(janela->isVisible());
    // Nothing of the job stays in the queue.
    EXPECT_FALSE(Trabalhos(CUPS_WHICHJOBS_ACTIVE).contains(Titulo));
    SemPdf(Titulo);
}

INSTANTIATE_TEST_SUITE_P(Servidor, ImpressaoCupsEmudeceTest,
                         ::testing::Values(TEmudecido{"EsperaDemais", false}, TEmudecido{"Cancelar", true}),
                         NomeDoEmudecido);

// ---------------------------------------------------------------------------------------
// Queues with defaults of their own (mirror, page set and ranges, reverse order, banner
// pages): the sheets are those of a plain queue, each page of the baffle report twice in a
// row, in order, on A4, and nothing more.

namespace {

struct TPadroesDaFila {
    const char* Nome;
    QStringList Padroes; // lpadmin's -o options
};

void PrintTo(const TPadroesDaFila& padroes, std::ostream* os)
{
    *os << padroes.Nome;
}

const TPadroesDaFila PadroesDasFilas[] = {
    {"EspelhoImparesPagina1Inversa",
     {"mirror-default=true", "page-set-default=odd", "page-ranges-default=1", "outputorder-default=reverse"}},
    {"Inversa", {"outputorder-default=reverse"}},
    {"Faixas", {"job-sheets-default=standard,standard"}},
};

std::string NomeDosPadroes(const ::testing::TestParamInfo<TPadroesDaFila>& info)
{
    return info.param.Nome;
}

class ImpressaoCupsPadroesTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TPadroesDaFila> {
protected:
    void TearDown() override
    {
        if (!FFilaCriada.isEmpty())
            Lpadmin({QStringLiteral("-x"), FFilaCriada});
        ImpressaoCupsTest::TearDown();
    }

    // lpadmin on the test's server; its error output, empty when it did it.
    QString Lpadmin(const QStringList& argumentos)
    {
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"), argumentos);
        if (!lpadmin.waitForFinished(60000) || lpadmin.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("lpadmin did not end: ") + lpadmin.errorString();
        const QString erro = QString::fromLocal8Bit(lpadmin.readAllStandardError()).trimmed();
        return lpadmin.exitCode() == 0 ? QString() : (erro.isEmpty() ? QStringLiteral("lpadmin failed") : erro);
    }

    QString FFilaCriada;
};

} // namespace

TEST_P(ImpressaoCupsPadroesTest, TheQueuesOwnDefaultsDoNotChangeTheSheets)
{
    // A queue like the test's own, with the same cups-pdf device, so its PDFs land beside.
    const QString dispositivo =
        Executar(QStringLiteral("lpstat"), {QStringLiteral("-v"), Fila}).section(QStringLiteral(": "), 1).trimmed();
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    if (!dispositivo.startsWith(QStringLiteral("cups-pdf:")) || !QFileInfo::exists(ppd))
        GTEST_SKIP() << "the test queue's cups-pdf device or PPD is not known here";
    const QString fila = QStringLiteral("VorlanePadroes%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    QStringList argumentos = {QStringLiteral("-p"),
                              fila,
                              QStringLiteral("-E"),
                              QStringLiteral("-v"),
                              dispositivo,
                              QStringLiteral("-P"),
                              ppd,
                              QStringLiteral("-o"),
                              QStringLiteral("pdftops-renderer-default=pdftocairo")};
    for (const QString& padrao : GetParam().Padroes)
        argumentos << QStringLiteral("-o") << padrao;
    const QString erro = Lpadmin(argumentos);
    if (!erro.isEmpty())
        GTEST_SKIP() << "a queue cannot be added to the print server here: " << erro.toStdString();
    FFilaCriada = fila;
    ASSERT_TRUE(QTest::qWaitFor([&] { return InstalledPrinters().contains(fila); }, 30000));

    QWidget* janela = AbrirDefletorDe100Paradas(Dono);
    Dialogo = [&](TPrintDialogAnswer& r) {
        r.PrinterName = fila;
        r.Copies = 2;
        return true;
    };
    QTest::mouseClick(Defletor(janela)->btnImprimir, Qt::LeftButton);
    ConferirDefletorEmDobro(janela);
}

INSTANTIATE_TEST_SUITE_P(Filas, ImpressaoCupsPadroesTest, ::testing::ValuesIn(PadroesDasFilas), NomeDosPadroes);

// The preview's print dialog offers "from ... to" and the page set, and the program prints
// each chosen page the chosen number of times; the free page list, which the program
// would have to leave to CUPS, is not offered.
namespace {

struct TPaginasEscolhidas {
    const char* Nome;
    int De; // 0: every page
    int Ate;
    int Conjunto; // index of the page set: all, odd, even
    std::vector<int> Paginas;
};

void PrintTo(const TPaginasEscolhidas& escolha, std::ostream* os)
{
    *os << escolha.Nome;
}

class ImpressaoCupsPreviewTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TPaginasEscolhidas> {};

const TPaginasEscolhidas PaginasEscolhidas[] = {
    {"Pagina2", 2, 2, 0, {2}},
    {"Impares", 0, 0, 1, {1, 3}},
    {"Pares2A3", 2, 3, 2, {2}},
};

std::string NomeDasPaginas(const ::testing::TestParamInfo<TPaginasEscolhidas>& info)
{
    return info.param.Nome;
}

} // namespace

TEST_P(ImpressaoCupsPreviewTest, TheRealPrintDialogsPagesComeOutEachWithTheChosenCopies)
{
    const TPaginasEscolhidas& escolha = GetParam();
    QWidget* janela = AbrirDefletorDe100Paradas(Dono);
    auto* f = static_cast<TfrmDefletor*>(janela);
    AnswerPrintDialogs({});
    TfrPreparedReport mostrado;
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [&](TfrmPreview* p) {
                                    mostrado = p->frPreview1->Pages();
                                    const bool respondido = ComModal<QPrintDialog>(
                                        [&] { QTest::mouseClick(p->btnImprimir, Qt::LeftButton); },
                                        [&](QPrintDialog* d) {
                                            Copias(d, 2);
                                            for (const char* oferecida : {"printAll", "printRange", "pageSetCombo"})
                                                EXPECT_TRUE(Mostrado(d, oferecida)) << oferecida;
                                            for (const char* escondida : {"pagesRadioButton", "pagesLineEdit",
                                                                          "printCurrentPage", "printSelection"})
                                                EXPECT_FALSE(Mostrado(d, escondida)) << escondida;
                                            if (escolha.De > 0) {
                                                QTest::mouseClick(static_cast<QAbstractButton*>(Filho(d, "printRange")),
                                                                  Qt::LeftButton);
                                                Digitar(static_cast<QSpinBox*>(Filho(d, "to")), escolha.Ate);
                                                Digitar(static_cast<QSpinBox*>(Filho(d, "from")), escolha.De);
                                            }
                                            auto* conjunto = static_cast<QComboBox*>(Filho(d, "pageSetCombo"));
                                            conjunto->setFocus(Qt::TabFocusReason);
                                            for (int i = 0; i < escolha.Conjunto; ++i)
                                                QTest::keyClick(conjunto, Qt::Key_Down);
                                            EXPECT_EQ(conjunto->currentIndex(), escolha.Conjunto);
                                            ClicarImprimir(d);
                                        });
                                    EXPECT_TRUE(respondido);
                                }));
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    ASSERT_EQ(mostrado.Count(), 3);
    EXPECT_EQ(PaginasDasFolhas(Esperar(), mostrado), CadaPagina(escolha.Paginas, 2));
}

INSTANTIATE_TEST_SUITE_P(Paginas, ImpressaoCupsPreviewTest, ::testing::ValuesIn(PaginasEscolhidas), NomeDasPaginas);

// The preview's print the same way: a cancel sends nothing, a refused job shows the print
// server's error and the window stays with its pages, and a whole print gives every sheet.
TEST_F(ImpressaoCupsTest, FromThePreviewACancelSendsNothingAndARefusedJobIsReported)
{
    auto* f = static_cast<TfrmDefletor*>(AbrirDefletorDe100Paradas(Dono));
    const QString recusa = qEnvironmentVariable("VORLANE_CUPS_REJECTING");
    QString fila;
    Dialogo = [&](TPrintDialogAnswer& r) {
        r.PrinterName = fila;
        r.Copies = 2;
        return true;
    };
    QString cancelado;
    TfrPreparedReport mostrado;
    ASSERT_TRUE(ComPreviewModal([&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
                                [&](TfrmPreview* p) {
                                    mostrado = p->frPreview1->Pages();
                                    fila = Fila;
                                    AnswerProgress([](const TfrProgress& progresso) {
                                        return progresso.Stage != TfrProgress::psPrinting || progresso.Step < 3;
                                    });
                                    cancelado = Titulo;
                                    QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                    AnswerProgress([](const TfrProgress&) { return true; });
                                    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();

                                    if (!recusa.isEmpty()) {
                                        fila = recusa;
                                        NovoTitulo();
                                        QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                        EXPECT_EQ(Caixas.size(), 1);
                                        EXPECT_TRUE(Caixas.value(0).contains(QStringLiteral("\"%1\"").arg(recusa)))
                                            << Caixas.value(0).toStdString();
                                        EXPECT_TRUE(p->isVisible());
                                        EXPECT_EQ(p->frPreview1->Pages(), mostrado);
                                        Caixas.clear();
                                        fila = Fila;
                                    }
                                    NovoTitulo();
                                    QTest::mouseClick(p->btnImprimir, Qt::LeftButton);
                                }));
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    ASSERT_EQ(mostrado.Count(), 3);
    EXPECT_EQ(PaginasDasFolhas(Esperar(), mostrado), CadaPagina({1, 2, 3}, 2));
    SemPdf(cancelado);
    EXPECT_FALSE(Trabalhos().contains(cancelado));
}

// PDFs that an earlier run left in the output folder, under the names it gave its jobs, are
// never taken for this run's job; the PDF that a test read is removed.
TEST_F(ImpressaoCupsTest, AJobsPdfIsItsOwnAmongAnEarlierRunsAndIsRemovedOnceRead)
{
    struct TDeixados {
        QStringList Arquivos;
        ~TDeixados()
        {
            for (const QString& arquivo : Arquivos)
                QFile::remove(arquivo);
        }
    } deixados;
    // An earlier process of this id, its jobs numbered from 1 and cups-pdf's job number after them.
    for (int n = 1; n <= 9; ++n) {
        const QString arquivo = QDir(Saida).filePath(
            QStringLiteral("VorlaneTeste%1x%2-job_%3.pdf").arg(QCoreApplication::applicationPid()).arg(n).arg(n + 7));
        QPdfWriter pdf(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        QPainter pintor(&pdf);
        pintor.drawText(QPointF(200, 200), QStringLiteral("Relatório velho"));
        pintor.end();
        ASSERT_TRUE(QFileInfo::exists(arquivo));
        deixados.Arquivos << arquivo;
    }
    QWidget* janela = AbrirPrincipal(Dono);
    Confirmar(1);
    Principal(janela)->actImprimir->trigger();
    ASSERT_TRUE(Caixas.isEmpty()) << Caixas.join(" | ").toStdString();
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Paginas.size(), 1);
    EXPECT_TRUE(A4(pdf.Tamanhos.value(0)));
    EXPECT_TRUE(pdf.Paginas[0].contains(QStringLiteral("Telescópio de teste"))) << pdf.Paginas[0].toStdString();
    SemPdf(Titulo);
}

// What the print dialog and its Properties leave on the printer for CUPS: none of it
// places, scales, mirrors, reorders, picks or repeats the sheets, nor changes their paper or
// sides. Each page of the baffle report comes out twice in a row, in order, on A4.
namespace {

struct TOpcoesDoDialogo {
    const char* Nome;
    QStringList Opcoes; // name, value, ...
};

void PrintTo(const TOpcoesDoDialogo& opcoes, std::ostream* os)
{
    *os << opcoes.Nome;
}

const TOpcoesDoDialogo OpcoesDoDialogo[] = {
    {"DuasPorFolha", {"number-up", "2", "number-up-layout", "btlr", "page-border", "double"}},
    {"OrdemInversa", {"outputorder", "reverse", "page-delivery", "reverse-order"}},
    {"EspelhoEEscala", {"mirror", "true", "fit-to-page", "true", "scaling", "50", "position", "bottom-right"}},
    {"PaginasECopias", {"page-set", "even", "page-ranges", "2", "copies", "3", "Collate", "True"}},
    {"PapelEFaces",
     {"media", "Letter", "PageSize", "Letter", "orientation-requested", "4", "sides", "two-sided-long-edge"}},
    // Properties -> Job Options: banner pages before and after the job.
    {"Faixas", {"job-sheets", "standard,standard"}},
};

class ImpressaoCupsOpcoesTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TOpcoesDoDialogo> {};

std::string NomeDasOpcoes(const ::testing::TestParamInfo<TOpcoesDoDialogo>& info)
{
    return info.param.Nome;
}

} // namespace

TEST_P(ImpressaoCupsOpcoesTest, NoOptionOfTheDialogChangesWhichPageLandsOnWhichSheetOrHow)
{
    QWidget* janela = AbrirDefletorDe100Paradas(Dono);
    Dialogo = [](TPrintDialogAnswer& r) {
        r.Copies = 2;
        r.JobOptions = GetParam().Opcoes;
        return true;
    };
    QTest::mouseClick(Defletor(janela)->btnImprimir, Qt::LeftButton);
    ConferirDefletorEmDobro(janela);
    SetDialogJobOptions(Printer(), {});
}

INSTANTIATE_TEST_SUITE_P(Opcoes, ImpressaoCupsOpcoesTest, ::testing::ValuesIn(OpcoesDoDialogo), NomeDasOpcoes);

// The dialog takes its page picks off the printer, but a job must not pass on any that are
// still there: each sheet drawn comes out once, in order.
TEST_F(ImpressaoCupsTest, AJobPassesOnNoPagePickOrCopiesLeftOnThePrinter)
{
    SetDialogJobOptions(Printer(), {"page-set", "even", "page-ranges", "2", "copies", "3", "Collate", "True"});
    {
        TPrintJob job(Printer(), QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        for (int folha = 1; folha <= 3; ++folha) {
            if (folha > 1)
                job.NewSheet();
            job.Painter().setFont(QFont(QStringLiteral("Liberation Sans"), 40));
            job.Painter().drawText(job.SheetRect(), Qt::AlignCenter, QStringLiteral("Folha %1").arg(folha));
        }
        EXPECT_TRUE(job.Send());
    }
    SetDialogJobOptions(Printer(), {});
    const TPdf pdf = Esperar();
    ASSERT_EQ(pdf.Paginas.size(), 3);
    for (int folha = 1; folha <= 3; ++folha)
        EXPECT_TRUE(pdf.Paginas[folha - 1].contains(QStringLiteral("Folha %1").arg(folha)))
            << folha << ": " << pdf.Paginas[folha - 1].toStdString();
}

// The real dialog offers neither the reverse order nor both sides, and its Properties'
// pages per sheet do not reach the sheets.
TEST_P(ImpressaoCupsJanelaTest, TheRealDialogsPagesPerSheetAndOrderDoNotReachTheSheets)
{
    QWidget* janela = Abrir();
    AnswerPrintDialogs({});
    bool visto = false;
    const bool mostrado = ComModal<QPrintDialog>(
        [&] { GetParam().Imprimir(janela); },
        [&](QPrintDialog* d) {
            Copias(d, 3);
            for (const char* escondida : {"reverse", "duplex"})
                EXPECT_FALSE(Mostrado(d, escondida)) << escondida;
            auto* propriedades = qobject_cast<QPushButton*>(Filho(d, "properties"));
            ASSERT_NE(propriedades, nullptr);
            const bool aberta = ComModal<QDialog>(
                [&] { QTest::mouseClick(propriedades, Qt::LeftButton); },
                [&](QDialog* p) {
                    auto* porFolha = p->findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
                    ASSERT_NE(porFolha, nullptr);
                    porFolha->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(porFolha, Qt::Key_Down);
                    EXPECT_TRUE(porFolha->currentText().startsWith("2")) << porFolha->currentText().toStdString();
                    visto = true;
                    p->accept();
                });
            EXPECT_TRUE(aberta);
            ClicarImprimir(d);
        });
    ASSERT_TRUE(mostrado && visto);
    // The choice was there for the job to take.
    const QStringList opcoes = DialogJobOptions(Printer());
    EXPECT_EQ(opcoes.value(opcoes.indexOf(QStringLiteral("number-up")) + 1), "2") << opcoes.join(" ").toStdString();
    ConferirFolhas(janela, CadaPagina(Paginas1A(GetParam().Paginas), 3));
    SetDialogJobOptions(Printer(), {});
}

// A choice of pages that holds none of them: the preview's print dialog says so and stays
// open, and nothing is printed.
namespace {

struct TEscolhaVazia {
    const char* Nome;
    int De;
    int Ate;
    int Conjunto; // all, odd, even
};

void PrintTo(const TEscolhaVazia& escolha, std::ostream* os)
{
    *os << escolha.Nome;
}

const TEscolhaVazia EscolhasVazias[] = {
    {"Pagina2Impares", 2, 2, 1},
    {"De3A1", 3, 1, 0},
    {"Pagina1Pares", 1, 1, 2},
};

class ImpressaoCupsEscolhaVaziaTest : public ImpressaoCupsTest, public ::testing::WithParamInterface<TEscolhaVazia> {};

std::string NomeDaEscolhaVazia(const ::testing::TestParamInfo<TEscolhaVazia>& info)
{
    return info.param.Nome;
}

} // namespace

TEST_P(ImpressaoCupsEscolhaVaziaTest, ThePrintDialogRefusesAChoiceWithoutPagesAndSaysSo)
{
    const TEscolhaVazia& escolha = GetParam();
    auto* f = static_cast<TfrmDefletor*>(AbrirDefletorDe100Paradas(Dono));
    AnswerPrintDialogs({});
    QList<TMessageBoxRequest> caixas;
    CatchMessageBoxes([&](const TMessageBoxRequest& r) { caixas << r; });
    int folhas = 0;
    AnswerProgress([&](const TfrProgress& p) {
        folhas += p.Stage == TfrProgress::psPrinting;
        return true;
    });
    ASSERT_TRUE(ComPreviewModal(
        [&] { QTest::mouseClick(f->btnPreview, Qt::LeftButton); },
        [&](TfrmPreview* p) {
            ASSERT_EQ(p->frPreview1->PageCount(), 3);
            const bool respondido = ComModal<QPrintDialog>(
                [&] { QTest::mouseClick(p->btnImprimir, Qt::LeftButton); },
                [&](QPrintDialog* d) {
                    MostrarOpcoes(d);
                    QTest::mouseClick(static_cast<QAbstractButton*>(Filho(d, "printRange")), Qt::LeftButton);
                    auto* de = static_cast<QSpinBox*>(Filho(d, "from"));
                    auto* ate = static_cast<QSpinBox*>(Filho(d, "to"));
                    Digitar(ate, escolha.Ate);
                    Digitar(de, escolha.De);
                    Digitar(ate, escolha.Ate);
                    auto* conjunto = static_cast<QComboBox*>(Filho(d, "pageSetCombo"));
                    conjunto->setFocus(Qt::TabFocusReason);
                    for (int i = 0; i < escolha.Conjunto; ++i)
                        QTest::keyClick(conjunto, Qt::Key_Down);
                    EXPECT_EQ(conjunto->currentIndex(), escolha.Conjunto);
                    auto* botoes = d->findChild<QDialogButtonBox*>();
                    for (QAbstractButton* b : botoes->buttons())
                        if (botoes->buttonRole(b) == QDialogButtonBox::AcceptRole)
                            QTest::mouseClick(b, Qt::LeftButton);
                    EXPECT_TRUE(d->isVisible());
                    ASSERT_EQ(caixas.size(), 1);
                    EXPECT_EQ(caixas[0].Type, TMsgDlgType::mtWarning);
                    EXPECT_EQ(caixas[0].Caption, "Projeto Vorlane");
                    EXPECT_EQ(caixas[0].Text, "Nenhuma página a imprimir: escolha outras páginas.");
                    d->reject();
                });
            EXPECT_TRUE(respondido);
        }));
    EXPECT_EQ(folhas, 0);
    EXPECT_EQ(caixas.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Escolhas, ImpressaoCupsEscolhaVaziaTest, ::testing::ValuesIn(EscolhasVazias),
                         NomeDaEscolhaVazia);

// ---------------------------------------------------------------------------------------
// No printer on the machine: CUPS pointed at a socket where nothing listens, or at one that
// takes the connection and never answers, in a process of its own, since CUPS keeps the
// server it first talked to. A server that never answers counts as none within seconds.

namespace {

struct TServidor {
    const char* Nome;
    bool Mudo; // listens and never answers
};

void PrintTo(const TServidor& servidor, std::ostream* os)
{
    *os << servidor.Nome;
}

class SemImpressoraTest : public ::testing::TestWithParam<TServidor> {};

std::string NomeDoServidor(const ::testing::TestParamInfo<TServidor>& info)
{
    return info.param.Nome;
}

// A socket that listens and never accepts: the system completes the connections into its
// backlog, and nothing ever reads them.
class TSoqueteMudo {
public:
    explicit TSoqueteMudo(const QString& caminho) : FSoquete(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const QByteArray nome = QFile::encodeName(caminho);
        if (FSoquete < 0 || nome.size() >= static_cast<qsizetype>(sizeof endereco.sun_path))
            return;
        std::copy(nome.begin(), nome.end(), endereco.sun_path);
        FOuvindo = bind(FSoquete, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0 &&
                   listen(FSoquete, 64) == 0;
    }
    ~TSoqueteMudo()
    {
        if (FSoquete >= 0)
            close(FSoquete);
    }
    TSoqueteMudo(const TSoqueteMudo&) = delete;
    TSoqueteMudo& operator=(const TSoqueteMudo&) = delete;

    bool Ouvindo() const { return FOuvindo; }

private:
    int FSoquete;
    bool FOuvindo = false;
};

} // namespace

TEST_P(SemImpressoraTest, TheErrorReachesTheDefaultHandler)
{
    if (!qEnvironmentVariableIsSet("VORLANE_SEM_FILA")) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString soquete = pasta.filePath(QStringLiteral("servidor.sock"));
        std::unique_ptr<TSoqueteMudo> mudo;
        if (GetParam().Mudo) {
            mudo = std::make_unique<TSoqueteMudo>(soquete);
            ASSERT_TRUE(mudo->Ouvindo()) << soquete.toStdString();
        }
        TTesteNoFilho filho;
        filho.Ambiente.insert(QStringLiteral("VORLANE_SEM_FILA"), QStringLiteral("1"));
        filho.Ambiente.insert(QStringLiteral("CUPS_SERVER"), soquete);
        filho.Ambiente.remove(QStringLiteral("VORLANE_CUPS_SERVER"));
        const TFimDoFilho fim = RodarNoFilho(filho);
        EXPECT_TRUE(fim.Passou) << fim.Saida.toStdString();
        return;
    }

    ASSERT_TRUE(InstalledPrinters().isEmpty()) << InstalledPrinters().join(", ").toStdString();
    ProjetoExemplo();
    Projeto.LTotal = 800;
    Projeto.nG = 4;
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    QList<TMessageBoxRequest> caixas;
    CatchMessageBoxes([&](const TMessageBoxRequest& r) { caixas << r; });
    AnswerProgress([](const TfrProgress&) { return true; });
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
    AnswerProgress({});
    CatchMessageBoxes({});
}

INSTANTIATE_TEST_SUITE_P(SemImpressora, SemImpressoraTest,
                         ::testing::Values(TServidor{"NinguemEscuta", false}, TServidor{"NuncaResponde", true}),
                         NomeDoServidor);
