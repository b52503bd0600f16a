// The designer's preview window on the real widgets: its tool bar, the zoom field with
// its up-down, fitting, closing that only hides, and prepared reports saved, opened
// again and refused.

#include "Application.h"
#include "DialogoArquivo.h"
#include "Ganchos.h"
#include "Modal.h"
#include "MemoryData.h"
#include "designer/Preview.h"
#include "Printers.h"
#include "UpDown.h"
#include "FrpFile.h"
#include "ReportPageView.h"
#include "ReportPreview.h"
#include "Report.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a report over an in-memory table: a title band and a master-data band bound to the table
// through frDBDataSet1. Table, link, report and every preview window have Dono as parent, so
// resetting Dono destroys them all.
class PreviewJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This title is the caption the message boxes carry, as the conversion-error test checks.
        TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
        // Message boxes are recorded in Caixas instead of shown, so tests can count them and read
        // their type and text. Most tests require Caixas to stay empty.
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Caixas.push_back(r); });
        AnswerProgress([](const TfrProgress&) { return true; });
        // ASSERT in SetUp stops the test when the temporary folder could not be made.
        ASSERT_TRUE(Pasta.isValid());

        Dono = std::make_unique<QWidget>();
        Tabela = new TRxMemoryData(Dono.get());
        Tabela->setObjectName(QStringLiteral("dtLinhas"));
        Texto = Tabela->AddField(QStringLiteral("dtLinhasTexto"), QStringLiteral("Texto"), TFieldType::ftString, 100);
        Tabela->Open();
        // The link's object name is what the MasterData band's DataSet names below, and it points
        // at the table. So the band repeats once per table row.
        auto* ligacao = new TfrDBDataSet(Dono.get());
        ligacao->setObjectName(QStringLiteral("frDBDataSet1"));
        ligacao->SetDataSet(Tabela);

        Relatorio = new TfrReport(Dono.get());
        TfrPage* pagina = Relatorio->AddPage();
        pagina->AddBand(TfrBandType::btReportTitle, "ReportTitle1", 36, 40);
        pagina->AddBand(TfrBandType::btMasterData, "MasterData1", 100, 20)->DataSet = "frDBDataSet1";
        pagina->AddMemo("Titulo", 36, 40, 600, 20)->Memo = QStringList{QStringLiteral("Relatório de teste")};
        // The expression reads the Texto field of dtLinhas, the table's object name, so each row
        // prints as "Linha n".
        pagina->AddMemo("Linha", 40, 100, 300, 20)->SetExpression("[dtLinhas.\"Texto\"]");
    }

    // Janela is only a QPointer, so clearing it deletes nothing; Dono.reset() destroys the windows
    // and the report. The printer's output file name is emptied so a later test does not print
    // into this test's PDF path.
    void TearDown() override
    {
        Janela.clear();
        Dono.reset();
        Printer().setOutputFileName(QString());
    }

    // Adds the records "Linha 1" to "Linha n", each through Append, SetAsString and Post.
    void Linhas(int quantas)
    {
        for (int i = 1; i <= quantas; ++i) {
            Tabela->Append();
            Texto->SetAsString(QStringLiteral("Linha %1").arg(i));
            Tabela->Post();
        }
    }

    // As the report commands do it, but shown without a modal loop.
    TfrmPreview* Mostrar(int linhas = 3)
    {
        // Rows must be in the table before ShowReport prepares the pages. In these tests 3 rows
        // give one page, 60 give two and 120 give three.
        Linhas(linhas);
        Janela = new TfrmPreview(Dono.get());
        // The preview is set before ShowReport, so the prepared pages land in this window's
        // frPreview1.
        Relatorio->SetPreview(Janela->frPreview1);
        Janela->SetTitulo(QStringLiteral("Preview - Teste"));
        // show() instead of a modal loop keeps control in the test. The exposure wait lets key and
        // mouse events reach the window.
        Relatorio->ShowReport();
        Janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Janela));
        return Janela;
    }

    // Replaces the zoom field's text by typing.
    void Digitar(const QString& texto)
    {
        // Selecting all and pressing Backspace empties the field before typing. So the typed text
        // replaces the old one, and an empty text leaves the field empty.
        Janela->Edit1->setFocus();
        Janela->Edit1->selectAll();
        QTest::keyClick(Janela->Edit1, Qt::Key_Backspace);
        QTest::keyClicks(Janela->Edit1, texto);
    }

    // Only Enter commits the field's text to the zoom; typing alone does not.
    void Enter() { QTest::keyClick(Janela->Edit1, Qt::Key_Return); }
    QString Campo() const { return Janela->Edit1->text(); }
    double Zoom() const { return Janela->frPreview1->Zoom(); }

    // Dono owns everything the test builds, and is reset in TearDown or by the test itself.
    std::unique_ptr<QWidget> Dono;
    TRxMemoryData* Tabela = nullptr;
    TField* Texto = nullptr;
    TfrReport* Relatorio = nullptr;
    // QPointer becomes null when the window is deleted, which the closing and destruction tests
    // rely on.
    QPointer<TfrmPreview> Janela;
    std::vector<TMessageBoxRequest> Caixas;
    // The temporary folder and every file saved or written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir Pasta;
};

} // namespace

// A window that shows no report yet. The field and up-down start at 20, the minimum of the 20 to
// 200 range, and the field is left out of Tab focus.
TEST_F(PreviewJanelaTest, ToolBarZoomGroupAndTitle)
{
    Janela = new TfrmPreview(Dono.get());
    EXPECT_EQ(Janela->objectName(), "frmPreview");
    EXPECT_EQ(Janela->windowTitle(), "Preview - [Nome do Relatório]");
    EXPECT_EQ(Janela->Edit1->text(), "20");
    EXPECT_EQ(Janela->UpDown1->Min(), 20);
    EXPECT_EQ(Janela->UpDown1->Max(), 200);
    EXPECT_EQ(Janela->UpDown1->Position(), 20);
    EXPECT_EQ(Janela->UpDown1->Associate(), Janela->Edit1);
    EXPECT_FALSE(Janela->Edit1->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(Janela->Label1->text(), "%");
    EXPECT_TRUE(Janela->Label1->font().bold());
    EXPECT_EQ(Janela->Panel1->toolTip(), "Zoom");

    // Left to right: name and hint of each control, "|" for a separator.
    QStringList barra;
    // Walks the tool bar's actions from left to right. Every action but a separator must have a
    // widget, and every tool button an icon. Panel1 is the one widget that is not a button.
    for (QAction* acao : Janela->ToolBar1->actions()) {
        if (acao->isSeparator()) {
            barra << "|";
            continue;
        }
        QWidget* w = Janela->ToolBar1->widgetForAction(acao);
        ASSERT_NE(w, nullptr);
        barra << w->objectName() + ":" + w->toolTip();
        if (auto* botao = qobject_cast<QToolButton*>(w)) {
            EXPECT_FALSE(botao->icon().isNull()) << w->objectName().toStdString();
        }
    }
    // The two zoom buttons carry empty hints, hence "btnZoomIn:" and "btnZoomOut:".
    EXPECT_EQ(barra.join(" "), "btnAbrir:Abre relatório btnSalvar:Salva relatório | "
                               "btnConfigurarImpressora:Configura impressora btnImprimir:Imprime | "
                               "btnZoomIn: Panel1:Zoom btnZoomOut: | btnAjustarAPagina:Ajusta à janela "
                               "btnAjustarALargura:Ajusta à largura | btnSair:Fecha formulário");

    // SetTitulo sets the window title, and Titulo reads the same text back.
    Janela->SetTitulo(QStringLiteral("Preview - Defletor"));
    EXPECT_EQ(Janela->Titulo(), "Preview - Defletor");
    EXPECT_EQ(Janela->windowTitle(), "Preview - Defletor");
}

// Once a report is shown, the field and zoom are 100, not the 20 the bare window starts with.
TEST_F(PreviewJanelaTest, AFreshReportShowsAtOneHundred)
{
    Mostrar();
    EXPECT_EQ(Campo(), "100");
    EXPECT_EQ(Zoom(), 100);
    EXPECT_EQ(Janela->frPreview1->PageCount(), 1);
}

// The zoom buttons, the arrows and Enter, from a zoom set by Enter first.
struct TCasoZoom {
    // Names the instance, through PrintTo and the name generator below.
    const char* Nome;
    const char* Inicio;   // typed and entered first; null: as shown, at 100
    const char* Digitado; // then typed without Enter; null: nothing
    // The single action taken after the optional start and typing.
    enum { ZoomIn, ZoomOut, Enter, SetaAcima, SetaAbaixo, TeclaAcima, TeclaAbaixo } Acao;
    // Expected field text; the expected zoom is also the expected up-down position.
    const char* Campo;
    double Zoom;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TCasoZoom& caso, std::ostream* os)
{
    *os << caso.Nome;
}

class ZoomTest : public PreviewJanelaTest, public ::testing::WithParamInterface<TCasoZoom> {};

TEST_P(ZoomTest, FieldAndZoom)
{
    const TCasoZoom& caso = GetParam();
    Mostrar();
    if (caso.Inicio) {
        Digitar(QString::fromLatin1(caso.Inicio));
        Enter();
        // Checks that the starting value was taken before the action under test runs.
        ASSERT_EQ(Zoom(), QString::fromLatin1(caso.Inicio).toDouble());
    }
    if (caso.Digitado)
        Digitar(QString::fromLatin1(caso.Digitado));
    switch (caso.Acao) {
    case TCasoZoom::ZoomIn:
        QTest::mouseClick(Janela->btnZoomIn, Qt::LeftButton);
        break;
    case TCasoZoom::ZoomOut:
        QTest::mouseClick(Janela->btnZoomOut, Qt::LeftButton);
        break;
    case TCasoZoom::Enter:
        Enter();
        break;
    case TCasoZoom::SetaAcima:
        QTest::mouseClick(Janela->UpDown1->UpButton(), Qt::LeftButton);
        break;
    case TCasoZoom::SetaAbaixo:
        QTest::mouseClick(Janela->UpDown1->DownButton(), Qt::LeftButton);
        break;
    case TCasoZoom::TeclaAcima:
        QTest::keyClick(Janela->Edit1, Qt::Key_Up);
        break;
    case TCasoZoom::TeclaAbaixo:
        QTest::keyClick(Janela->Edit1, Qt::Key_Down);
        break;
    }
    // After each action the field, the preview's zoom and the up-down position must agree, with no
    // error box.
    EXPECT_EQ(Campo(), caso.Campo);
    EXPECT_EQ(Zoom(), caso.Zoom);
    EXPECT_EQ(Janela->UpDown1->Position(), caso.Zoom);
    EXPECT_TRUE(Caixas.empty());
}

// Worked steps: the zoom buttons move by 20 and clamp to 20..200, so 190 goes to 200 and 30 goes
// to 20, not 10. Enter clamps the typed value: 5 becomes 20 and 350 becomes 200. Zoom in starts
// from uncommitted text: typed 150 becomes 170. Arrows and keys step by one: 100 becomes 101.
INSTANTIATE_TEST_SUITE_P(
    Casos, ZoomTest,
    ::testing::Values(TCasoZoom{"AtTheTopZoomInStays", "200", nullptr, TCasoZoom::ZoomIn, "200", 200},
                      TCasoZoom{"AtTheBottomZoomOutStays", "20", nullptr, TCasoZoom::ZoomOut, "20", 20},
                      TCasoZoom{"ZoomInStopsAtTheTop", "190", nullptr, TCasoZoom::ZoomIn, "200", 200},
                      TCasoZoom{"ZoomOutStopsAtTheBottom", "30", nullptr, TCasoZoom::ZoomOut, "20", 20},
                      TCasoZoom{"ZoomInStepsTwenty", nullptr, nullptr, TCasoZoom::ZoomIn, "120", 120},
                      TCasoZoom{"ZoomOutStepsTwenty", nullptr, nullptr, TCasoZoom::ZoomOut, "80", 80},
                      TCasoZoom{"EnterRaisesTooLittle", nullptr, "5", TCasoZoom::Enter, "20", 20},
                      TCasoZoom{"EnterLowersTooMuch", nullptr, "350", TCasoZoom::Enter, "200", 200},
                      TCasoZoom{"EnterTakesAZoomInRange", nullptr, "150", TCasoZoom::Enter, "150", 150},
                      TCasoZoom{"ZoomInStartsFromTheTypedText", nullptr, "150", TCasoZoom::ZoomIn, "170", 170},
                      TCasoZoom{"ArrowUpStepsOne", nullptr, nullptr, TCasoZoom::SetaAcima, "101", 101},
                      TCasoZoom{"ArrowDownStepsOne", nullptr, nullptr, TCasoZoom::SetaAbaixo, "99", 99},
                      TCasoZoom{"ArrowUpStaysAtTheTop", "200", nullptr, TCasoZoom::SetaAcima, "200", 200},
                      TCasoZoom{"UpKeyInTheField", nullptr, nullptr, TCasoZoom::TeclaAcima, "101", 101},
                      TCasoZoom{"DownKeyStaysAtTheBottom", "20", nullptr, TCasoZoom::TeclaAbaixo, "20", 20}),
    [](const ::testing::TestParamInfo<TCasoZoom>& info) { return std::string(info.param.Nome); });

// Only digits get in: of "1a b-+,.%2" the field keeps "12". Home then Delete removes the 1, and
// End then Backspace the 2. With no Enter, the zoom stays 100.
TEST_F(PreviewJanelaTest, OnlyDigitsAndControlKeysReachTheZoomField)
{
    Mostrar();
    Digitar(QStringLiteral("1a b-+,.%2"));
    EXPECT_EQ(Campo(), "12");
    // Editing keys that type no character keep their effect.
    QTest::keyClick(Janela->Edit1, Qt::Key_Home);
    QTest::keyClick(Janela->Edit1, Qt::Key_Delete);
    EXPECT_EQ(Campo(), "2");
    QTest::keyClick(Janela->Edit1, Qt::Key_End);
    QTest::keyClick(Janela->Edit1, Qt::Key_Backspace);
    EXPECT_EQ(Campo(), "");
    EXPECT_EQ(Zoom(), 100);
    EXPECT_TRUE(Caixas.empty());
    // Esc passes on to the window, which has no cancel button to close it.
    QTest::keyClick(Janela->Edit1, Qt::Key_Escape);
    // The window stays visible after Esc.
    EXPECT_TRUE(Janela->isVisible());
}

// The zoom is set to 150 first, so the error cases can show that a failed Enter leaves it
// unchanged.
TEST_F(PreviewJanelaTest, EnterOnAFieldThatHoldsNoNumberIsAConversionError)
{
    Mostrar();
    Digitar(QStringLiteral("150"));
    Enter();
    ASSERT_EQ(Zoom(), 150);

    Digitar(QString());
    Enter();
    ASSERT_EQ(Caixas.size(), 1u);
    EXPECT_EQ(Caixas[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Caixas[0].Caption, "Projeto Vorlane");
    // The box quotes the field's text, here empty, and uses the application title as caption. The
    // field keeps its text.
    EXPECT_EQ(Caixas[0].Text, "'' is not a valid integer value.");
    EXPECT_EQ(Campo(), "");
    EXPECT_EQ(Zoom(), 150);

    // Too many digits for a whole number.
    Digitar(QStringLiteral("99999999999"));
    Enter();
    ASSERT_EQ(Caixas.size(), 2u);
    EXPECT_EQ(Caixas[1].Text, "'99999999999' is not a valid integer value.");
    EXPECT_EQ(Zoom(), 150);
}

TEST_F(PreviewJanelaTest, FittingCarriesTheWholePartOfTheZoomIntoTheUpDown)
{
    Mostrar();
    // A window size at which fitting the page gives a zoom with a fractional part.
    double ajuste = 0;
    // Tries heights 520 to 599 at width 645 and stops at the first whose page fit has a fractional
    // part above 0.05. Each pass resets the zoom to 100, so the field shows 100 when the button is
    // pressed.
    for (int altura = 520; altura < 600; ++altura) {
        Janela->resize(645, altura);
        // Lets the resize take effect before the fit is measured.
        QCoreApplication::processEvents();
        Janela->frPreview1->FitPage();
        ajuste = Zoom();
        Janela->frPreview1->SetZoom(100);
        if (ajuste - std::trunc(ajuste) > 0.05)
            break;
    }
    ASSERT_GT(ajuste, 20);
    ASSERT_LT(ajuste, 100);
    ASSERT_GT(ajuste - std::trunc(ajuste), 0.05);
    ASSERT_EQ(Campo(), "100");

    // The button puts the fit's whole part into the up-down, which sets the zoom. A fit of 57.8
    // shows 57 and zooms to 57.
    QTest::mouseClick(Janela->btnAjustarAPagina, Qt::LeftButton);
    EXPECT_EQ(Campo(), QString::number(std::trunc(ajuste)));
    EXPECT_EQ(Zoom(), std::trunc(ajuste));

    // The same fit again: the position does not change, so the fit's own zoom stays.
    QTest::mouseClick(Janela->btnAjustarAPagina, Qt::LeftButton);
    EXPECT_EQ(Campo(), QString::number(std::trunc(ajuste)));
    EXPECT_DOUBLE_EQ(Zoom(), ajuste);

    // Too small a window for 20 per cent, too wide a one for 200.
    Janela->resize(300, 160);
    QCoreApplication::processEvents();
    QTest::mouseClick(Janela->btnAjustarAPagina, Qt::LeftButton);
    EXPECT_EQ(Campo(), "20");
    EXPECT_EQ(Zoom(), 20);
    Janela->resize(2400, 600);
    QCoreApplication::processEvents();
    QTest::mouseClick(Janela->btnAjustarALargura, Qt::LeftButton);
    EXPECT_EQ(Campo(), "200");
    EXPECT_EQ(Zoom(), 200);
}

// "Ajusta à janela" from any zoom, for a single page and for pages that need the scroll bar.
class AjusteTest : public PreviewJanelaTest, public ::testing::WithParamInterface<int> {};

TEST_P(AjusteTest, FittingThePageFitsAWholePageFromAnyZoom)
{
    // Covers each starting zoom, including 57, which is not a multiple of 20. Every fit must give
    // the same field, zoom and up-down position.
    Mostrar(GetParam());
    QGraphicsView* vista = Janela->frPreview1->PageView();
    ASSERT_NE(vista, nullptr);
    QString ajustado;
    for (const char* inicio : {"20", "100", "200", "57"}) {
        SCOPED_TRACE(inicio);
        Digitar(QString::fromLatin1(inicio));
        Enter();
        ASSERT_EQ(Campo(), inicio);
        QTest::mouseClick(Janela->btnAjustarAPagina, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The field shows the fit, and the same fit whatever the zoom was.
        EXPECT_EQ(Campo(), QString::number(Janela->UpDown1->Position()));
        EXPECT_EQ(Zoom(), Janela->UpDown1->Position());
        // The first fit is remembered, and every later start must give the same result.
        if (ajustado.isEmpty())
            ajustado = Campo();
        EXPECT_EQ(Campo(), ajustado);

        // The current page is whole in the view and fills it one way.
        const QRect visivel = vista->viewport()->rect();
        QRectF pagina;
        // Visible area of a rectangle clipped to the viewport; an empty page rectangle gives zero.
        const auto area = [&](const QRectF& r) {
            const QRectF parte = r.intersected(visivel);
            return parte.width() * parte.height();
        };
        // Among top-level items in the viewport, the one with the largest visible area is taken as
        // the page. Child items, such as memos on the page, are skipped.
        for (const QGraphicsItem* item : vista->items(visivel)) {
            const QRectF r = vista->mapFromScene(item->sceneBoundingRect()).boundingRect();
            if (!item->parentItem() && area(r) > area(pagina))
                pagina = r;
        }
        ASSERT_FALSE(pagina.isEmpty());
        // The page must lie inside the viewport, with one pixel of slack, and fill at least 95 per
        // cent of its width or of its height.
        EXPECT_TRUE(QRectF(visivel).adjusted(-1, -1, 1, 1).contains(pagina))
            << pagina.width() << "x" << pagina.height();
        EXPECT_GT(std::max(pagina.width() / visivel.width(), pagina.height() / visivel.height()), 0.95);
    }
}

// 3 rows prepare one page and 120 prepare three.
INSTANTIATE_TEST_SUITE_P(Paginas, AjusteTest, ::testing::Values(3, 120), [](const ::testing::TestParamInfo<int>& info) {
    return info.param == 3 ? std::string("OnePage") : std::string("ThreePages");
});

// Closing by btnSair or by close() only hides the window. Delivering the posted deferred deletes
// right away would make a deleteLater show up as a null pointer. Resetting Dono then takes the
// hidden window with it.
TEST_F(PreviewJanelaTest, ClosingOnlyHidesAndTheOwnerTakesTheWindowAlong)
{
    Mostrar();
    QPointer<TfrmPreview> primeira = Janela;
    QTest::mouseClick(Janela->btnSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(primeira.isNull());
    EXPECT_FALSE(primeira->isVisible());

    primeira->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(primeira));
    primeira->close(); // the close box and Alt+F4
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(primeira.isNull());
    EXPECT_FALSE(primeira->isVisible());

    Dono.reset();
    EXPECT_TRUE(primeira.isNull());
}

// The zoom field's events still pass the up-down's filter while the window takes the
// field down; the sanitizer build shows any look at a half-destroyed field.
class DestruicaoTest : public PreviewJanelaTest, public ::testing::WithParamInterface<bool> {};

// The field has focus and holds an uncommitted 150 when the window goes. With true, the window is
// hidden by btnSair and then destroyed with Dono; with false, it is deleted directly. Either way
// the field's pointer must be null afterwards.
TEST_P(DestruicaoTest, TheWindowGoesWithItsZoomFieldInUse)
{
    Mostrar();
    Digitar(QStringLiteral("150"));
    ASSERT_TRUE(Janela->Edit1->hasFocus());
    QPointer<QLineEdit> campo = Janela->Edit1;
    if (GetParam()) {
        QTest::mouseClick(Janela->btnSair, Qt::LeftButton);
        Dono.reset();
    } else {
        delete Janela.data();
    }
    EXPECT_TRUE(campo.isNull());
}

INSTANTIATE_TEST_SUITE_P(Modos, DestruicaoTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ClosedThenWithItsOwner") : std::string("OnItsOwn");
});

TEST_F(PreviewJanelaTest, ASavedReportOpensAgainPageForPage)
{
    Mostrar(120); // three pages
    // The prepared pages are copied by value, for comparing after later saves and opens.
    const TfrPreparedReport mostrado = Janela->frPreview1->Pages();
    ASSERT_EQ(mostrado.Count(), 3);
    const QString arquivo = Pasta.filePath(QStringLiteral("relatorio.frp"));
    QString pedido = arquivo;
    // The answer captures pedido by reference, so later changes to it change what each dialog
    // returns. An empty name cancels.
    AnswerFileDialogs([&](QFileDialog&) { return pedido; });
    QTest::mouseClick(Janela->btnSalvar, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(arquivo));

    // Another report in another window, then the saved one opened over it.
    QPointer<TfrmPreview> primeira = Janela;
    // A second window is made over an emptied table plus one row, and primeira keeps the first.
    // Both windows are owned by Dono.
    Tabela->EmptyTable();
    Janela = nullptr;
    Mostrar(1);
    ASSERT_EQ(Janela->frPreview1->PageCount(), 1);
    // The zoom is set to 80 before opening, to show that opening a file keeps the field.
    Digitar(QStringLiteral("80"));
    Enter();
    QTest::mouseClick(Janela->btnAbrir, Qt::LeftButton);
    EXPECT_TRUE(Caixas.empty());
    EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);
    // Title and zoom field stay as they were.
    EXPECT_EQ(Janela->windowTitle(), "Preview - Teste");
    EXPECT_EQ(Campo(), "80");

    // Cancelling either dialog changes nothing.
    pedido.clear();
    QTest::mouseClick(Janela->btnAbrir, Qt::LeftButton);
    QTest::mouseClick(Janela->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);
    EXPECT_TRUE(Caixas.empty());
    // Opening in the second window did not delete the first.
    EXPECT_FALSE(primeira.isNull());
}

// Abre relatório with a name typed until its completion shows, then Enter: the report
// opens, nothing of the dialog stays up, and the next key and click reach the window.
TEST_F(PreviewJanelaTest, TheOpenDialogLeavesNothingBehind)
{
    Mostrar(120);
    const TfrPreparedReport mostrado = Janela->frPreview1->Pages();
    // Saves directly, without the dialog, for the open dialog to find.
    ASSERT_TRUE(Janela->frPreview1->Save(Pasta.filePath(QStringLiteral("relatorio1.frp"))));
    Tabela->EmptyTable();
    Janela->close();
    Janela = nullptr;
    Mostrar(1);
    // Modal, as the report commands show it.
    Janela->hide();
    // Made application-modal while hidden, since the modality of a visible window is not changed
    // by setWindowModality.
    Janela->setWindowModality(Qt::ApplicationModal);
    Janela->show();
    // Points the open dialog at the temporary folder, so typing relatorio1 completes to the saved
    // file there.
    Janela->frPreview1->OpenDialog()->setDirectory(Pasta.path());
    Janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Janela));

    // The click on btnAbrir opens the file dialog; the second callable types the name with
    // completion and confirms it.
    DuranteModal<QFileDialog>([&] { ClicarNaJanela(Janela->btnAbrir); },
                              [](QFileDialog* d) { DigitarNomeComCompletar(d, QStringLiteral("relatorio1")); });
    EXPECT_TRUE(Caixas.empty());
    EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);
    EXPECT_TRUE(SoAJanela(Janela));

    // After the dialog, keys go to the window: "50" is typed without Enter, and zoom in starts
    // from it, giving 70.
    DevolverFoco(Janela);
    Janela->Edit1->setFocus();
    Janela->Edit1->selectAll();
    TeclarNaJanela(Janela, '5');
    TeclarNaJanela(Janela, '0');
    EXPECT_EQ(Campo(), "50");
    ClicarNaJanela(Janela->btnZoomIn);
    EXPECT_EQ(Campo(), "70");
}

TEST_F(PreviewJanelaTest, DamagedTruncatedAndForeignFilesAreRefused)
{
    // 60 rows prepare two pages.
    Mostrar(60);
    const TfrPreparedReport mostrado = Janela->frPreview1->Pages();
    ASSERT_EQ(mostrado.Count(), 2);
    const QByteArray bom = EncodePreparedReport(mostrado);
    ASSERT_GT(bom.size(), 200);

    QByteArray danificado = bom;
    // Flips bits of the middle byte, damaging the content while keeping the length.
    danificado[danificado.size() / 2] = static_cast<char>(danificado[danificado.size() / 2] ^ 0x5a);
    QByteArray outraVersao = bom;
    outraVersao[9] = static_cast<char>(0x7f); // the version, right after the 8-byte magic
    // Empty, shortened by 7 bytes, only the first 12 bytes, damaged, a PDF header, plain text, and
    // another version. Each must be refused.
    const struct {
        const char* Nome;
        QByteArray Conteudo;
    } arquivos[] = {
        {"vazio.frp", QByteArray()},
        {"cortado.frp", bom.left(bom.size() - 7)},
        {"so-cabecalho.frp", bom.left(12)},
        {"danificado.frp", danificado},
        {"estrangeiro.frp", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj << >> endobj\n")},
        {"texto.frp", QByteArray("Relatório preparado\r\n")},
        {"versao.frp", outraVersao},
    };
    QString pedido;
    AnswerFileDialogs([&](QFileDialog&) { return pedido; });
    // Each file is written, then opened through the dialog. Each must give exactly one error box
    // with some text, keep the shown pages and leave the window visible.
    for (const auto& a : arquivos) {
        SCOPED_TRACE(a.Nome);
        pedido = Pasta.filePath(QString::fromLatin1(a.Nome));
        QFile f(pedido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.Conteudo);
        f.close();
        // Cleared for each file, so the count belongs to that one attempt.
        Caixas.clear();
        QTest::mouseClick(Janela->btnAbrir, Qt::LeftButton);
        ASSERT_EQ(Caixas.size(), 1u);
        EXPECT_EQ(Caixas[0].Type, TMsgDlgType::mtError);
        EXPECT_FALSE(Caixas[0].Text.trimmed().isEmpty());
        EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);
        EXPECT_TRUE(Janela->isVisible());
    }
    // A file that is not there at all.
    pedido = Pasta.filePath(QStringLiteral("nao-existe.frp"));
    // A name that does not exist also gives one box and keeps the pages.
    Caixas.clear();
    QTest::mouseClick(Janela->btnAbrir, Qt::LeftButton);
    EXPECT_EQ(Caixas.size(), 1u);
    EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);

    // A device or a pipe is no report, and Abre does not wait on it: the device first,
    // which without end would only take long, then a pipe whose writer never writes.
    const QString canal = Pasta.filePath(QStringLiteral("canal.frp"));
    // Opening the FIFO read-write holds a writer end open without blocking. A reader then never
    // sees end of file, so waiting on it would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(canal).constData(), 0666), 0);
    const int escritor = ::open(QFile::encodeName(canal).constData(), O_RDWR);
    ASSERT_GE(escritor, 0);
    for (const QString& especial : {QStringLiteral("/dev/zero"), canal}) {
        SCOPED_TRACE(especial.toStdString());
        pedido = especial;
        Caixas.clear();
        QTest::mouseClick(Janela->btnAbrir, Qt::LeftButton);
        ASSERT_EQ(Caixas.size(), 1u);
        // Both the endless device and the silent pipe must be refused with this message, quoting
        // the chosen path.
        EXPECT_EQ(Caixas[0].Text, QStringLiteral("O arquivo \"%1\" não é um relatório preparado.").arg(especial));
        EXPECT_EQ(Janela->frPreview1->Pages(), mostrado);
    }
    ::close(escritor);
}

// Sixty rows give two pages. The answer counts the dialogs, records the last request, and asks for
// 2 copies on a print dialog.
TEST_F(PreviewJanelaTest, PrinterSetUpAndPrintingFromTheWindow)
{
    Mostrar(60);
    // No printer installed: the set-up dialog does not open, and printing does nothing.
    InstallPrinters([] { return QStringList(); });
    int dialogos = 0;
    TPrintDialogAnswer visto;
    AnswerPrintDialogs([&](TPrintDialogAnswer& r) {
        ++dialogos;
        visto = r;
        if (r.Kind == TPrintDialogAnswer::pdPrint)
            r.Copies = 2;
        return true;
    });
    QTest::mouseClick(Janela->btnConfigurarImpressora, Qt::LeftButton);
    ASSERT_EQ(Caixas.size(), 1u);
    EXPECT_EQ(Caixas[0].Text, "There is no default printer currently selected.");
    QTest::mouseClick(Janela->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(Caixas.size(), 1u);

    // With one queue, set-up opens its dialog.
    InstallPrinters([] { return QStringList{QStringLiteral("Fila")}; });
    QTest::mouseClick(Janela->btnConfigurarImpressora, Qt::LeftButton);
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(visto.Kind, TPrintDialogAnswer::pdPrinterSetup);

    // Skips only the PDF check when pdfinfo is absent, after the checks above have run.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = Pasta.filePath(QStringLiteral("impresso.pdf"));
    // Printing goes to a PDF file in the temporary folder instead of a queue.
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(pdf);
    QTest::mouseClick(Janela->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(visto.Kind, TPrintDialogAnswer::pdPrint);
    // MaxPage equals the two prepared pages.
    EXPECT_EQ(visto.MaxPage, 2);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // Two pages times two copies give 4 pages in the PDF.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+4\\n")));
    // Still only the message from the no-printer step: printing raised no box.
    EXPECT_EQ(Caixas.size(), 1u);
}
