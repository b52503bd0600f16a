// The baffle window on the real widgets: the pass at opening and on Ok, the tube-length
// minimum, the count field, the glare-stop table and list, the status bar and the
// window's life from opening to freeing.
#include "ComDono.h"
#include "Digitar.h"
#include "Exemplo.h"
#include "Texto.h"
#include "TextosDesigner.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "Defletor.h"
#include "Format.h"
#include "Global.h"
#include "Label.h"
#include "Legendas.h"
#include "ListView.h"
#include "MemoryData.h"
#include "designer/Principal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// L of the worked example with DDi 60: 748,148...
const double LExemplo = 20200.0 / 27.0;

QString Criterio(TfrmDefletor* f, int linha)
{
    return f->ListView2->Item(linha)->text(1);
}

class DefletorTest : public TComDono<> {
protected:
    void SetUp() override
    {
        ProjetoExemplo();
        TComDono::SetUp();
    }

    // A new window on the record as it stands, shown and active.
    TfrmDefletor* Abrir()
    {
        auto* f = new TfrmDefletor(Dono.get());
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }

    static void Ok(TfrmDefletor* f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); }

    // The table holds exactly nG rows, numbered from 1, and the list shows the same
    // rows with the same values, in the same order.
    static void ConferirTabelaELista(TfrmDefletor* f)
    {
        TRxMemoryData* t = f->RxMemoryData1;
        ASSERT_TRUE(t->Active());
        ASSERT_EQ(t->RecordCount(), Projeto.nG);
        ASSERT_EQ(f->ListView1->Count(), Projeto.nG);
        int linha = 0;
        for (t->First(); !t->Eof(); t->Next(), ++linha) {
            const QTreeWidgetItem* item = f->ListView1->Item(linha);
            ASSERT_EQ(t->FieldByName(QStringLiteral("Glare"))->AsInteger(), linha + 1);
            ASSERT_EQ(item->text(0), Format(QStringLiteral("%2.0d"), linha + 1));
            const double posicao = t->FieldByName(QStringLiteral("Posicao"))->AsFloat();
            const double diametro = t->FieldByName(QStringLiteral("Diametro"))->AsFloat();
            ASSERT_EQ(item->text(1), Format(QStringLiteral("%n"), posicao));
            ASSERT_EQ(item->text(2), Format(QStringLiteral("%n"), diametro));
        }
    }
};

TEST_F(DefletorTest, WorkedExampleIsComputedAtOpening)
{
    Projeto.LTotal = 800;
    Projeto.nG = 4;
    TfrmDefletor* f = Abrir();

    EXPECT_NEAR(Projeto.L, LExemplo, 1e-9);
    EXPECT_NEAR(Projeto.L1, 440, 1e-9);
    EXPECT_NEAR(Projeto.L2, 480.0 / 7.0, 1e-9);
    EXPECT_NEAR(Projeto.Z, 800 - LExemplo, 1e-9);
    EXPECT_NEAR(Projeto.DG, 800.0 / 3.0, 1e-9);

    ASSERT_EQ(f->ListView2->Count(), 4);
    const auto& captions = TextosDesigner::Criterios;
    const char* const valores[] = {"748,15", "440,00", "68,57", "266,67"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f->ListView2->Item(k)->text(0), QString::fromUtf8(captions[k]));
        EXPECT_EQ(Criterio(f, k), QString::fromUtf8(valores[k]));
    }
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 748,15"));
    EXPECT_EQ(f->lblDG->Caption(), QStringLiteral("DG = 266,67"));
    EXPECT_EQ(f->lblZ1->Caption(), QStringLiteral("Z1 = 51,85"));

    // Stops from the rear end of the tube to its front end, where the cone is as wide
    // as the tube.
    ConferirTabelaELista(f);
    f->RxMemoryData1->First();
    EXPECT_NEAR(f->RxMemoryData1Posicao->AsFloat(), 800 - LExemplo, 1e-9);
    for (int k = 0; k < 3; ++k)
        f->RxMemoryData1->Next();
    EXPECT_NEAR(f->RxMemoryData1Posicao->AsFloat(), -LExemplo, 1e-9);
    EXPECT_NEAR(f->RxMemoryData1Diametro->AsFloat(), 60, 1e-9);
    EXPECT_EQ(f->ListView1->Item(3)->text(1), QStringLiteral("-748,15"));
    EXPECT_EQ(f->ListView1->Item(3)->text(2), QStringLiteral("60,00"));

    // A tube longer than L is left alone; the minimum is L.
    EXPECT_EQ(Projeto.LTotal, 800);
    EXPECT_NEAR(f->edtLTotal->MinValue(), LExemplo, 1e-9);
}

TEST_F(DefletorTest, RaisedTubeLengthCatchesUpOnTheNextOk)
{
    Projeto.DDi = 50; // L 511,11 below the tube
    Projeto.LTotal = 600;
    Projeto.nG = 4;
    TfrmDefletor* f = Abrir();
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 511,11"));
    EXPECT_EQ(Projeto.LTotal, 600);

    // Typing changes the record, not the figures shown.
    Digitar(f->edtDDi, QStringLiteral("60"));
    EXPECT_EQ(Projeto.DDi, 60);
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 511,11"));
    EXPECT_EQ(Criterio(f, 0), QStringLiteral("511,11"));

    // First Ok: Z and DG still from the 600 mm tube, which is then raised to L.
    Ok(f);
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 748,15"));
    EXPECT_EQ(f->lblZ1->Caption(), QStringLiteral("Z1 = -148,15"));
    EXPECT_EQ(f->lblDG->Caption(), QStringLiteral("DG = 200,00"));
    EXPECT_EQ(Criterio(f, 3), QStringLiteral("200,00"));
    EXPECT_EQ(f->ListView1->Item(0)->text(1), QStringLiteral("-148,15"));
    EXPECT_EQ(f->edtLTotal->EditText(), QStringLiteral("748,15"));
    EXPECT_EQ(Projeto.LTotal, 748.15);
    ConferirTabelaELista(f);

    // Second Ok: everything from the raised length.
    Ok(f);
    EXPECT_EQ(f->lblZ1->Caption(), QStringLiteral("Z1 = 0,00"));
    EXPECT_EQ(f->lblDG->Caption(), QStringLiteral("DG = 249,38"));
    EXPECT_NEAR(Projeto.Z, 748.15 - LExemplo, 1e-9);
    EXPECT_EQ(Projeto.LTotal, 748.15);
    ConferirTabelaELista(f);

    // A smaller L does not lower the minimum: a shorter tube is stored as the minimum.
    Digitar(f->edtDDi, QStringLiteral("50"));
    Ok(f);
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 511,11"));
    EXPECT_NEAR(f->edtLTotal->MinValue(), LExemplo, 1e-9);
    Digitar(f->edtLTotal, QStringLiteral("600"));
    EXPECT_NEAR(Projeto.LTotal, LExemplo, 1e-9);
}

TEST_F(DefletorTest, CountFieldStoresTheWholePartFromTwoUpTo32767)
{
    TfrmDefletor* f = Abrir();
    const struct {
        const char* Digitado;
        int nG;
    } casos[] = {{"1", 2}, {"0", 2}, {"-7", 2}, {"", 2}, {"3,7", 3}, {"12", 12}, {"40000", 32767}};
    for (const auto& caso : casos) {
        f->edtnG->SetValue(5);
        ASSERT_EQ(Projeto.nG, 5);
        Digitar(f->edtnG, QString::fromUtf8(caso.Digitado));
        EXPECT_EQ(Projeto.nG, caso.nG) << "typed '" << caso.Digitado << "'";
    }

    // Unfocused, the count shows with two digits.
    Digitar(f->edtnG, QStringLiteral("3"));
    f->edtDDi->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->edtnG->text(), QStringLiteral("03"));
    Ok(f);
    ConferirTabelaELista(f);
}

TEST_F(DefletorTest, CountBelowTwoInTheRecordBecomesTwoStops)
{
    for (const int nG : {1, 0, -3}) {
        Projeto.nG = static_cast<std::int16_t>(nG);
        Projeto.LTotal = 900;
        QPointer<TfrmDefletor> f = Abrir();
        EXPECT_EQ(f->edtnG->text(), QStringLiteral("02"));
        EXPECT_EQ(Projeto.nG, 2);
        EXPECT_EQ(Projeto.DG, 900);
        ConferirTabelaELista(f);
        EXPECT_EQ(f->ListView1->Item(1)->text(1), QStringLiteral("-748,15"));
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
    }
}

TEST_F(DefletorTest, TwelveStopsAreListedWithPaddedNumbers)
{
    Projeto.LTotal = 1100;
    TfrmDefletor* f = Abrir();
    Digitar(f->edtnG, QStringLiteral("12"));
    Ok(f);
    ConferirTabelaELista(f);
    QStringList captions;
    for (int k = 0; k < f->ListView1->Count(); ++k)
        captions << f->ListView1->Item(k)->text(0);
    EXPECT_EQ(captions, (QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12"}));
    EXPECT_EQ(f->ListView1->Item(0)->text(1), QStringLiteral("351,85"));
    EXPECT_EQ(f->ListView1->Item(11)->text(1), QStringLiteral("-748,15"));

    // A smaller count rebuilds the table: no rows of the earlier pass remain.
    Digitar(f->edtnG, QStringLiteral("3"));
    Ok(f);
    ConferirTabelaELista(f);
}

TEST_F(DefletorTest, LargestCountFillsTableAndList)
{
    Projeto.LTotal = 1000;
    TfrmDefletor* f = Abrir();
    Digitar(f->edtnG, QStringLiteral("99999"));
    Ok(f);
    EXPECT_EQ(Projeto.nG, 32767);
    ConferirTabelaELista(f);
    EXPECT_EQ(f->ListView1->Item(32766)->text(0), QStringLiteral("32767"));
    EXPECT_EQ(f->ListView1->Item(32766)->text(1), QStringLiteral("-748,15"));
}

TEST_F(DefletorTest, StatusBarFollowsTheCriteriaList)
{
    Projeto.LTotal = 800;
    TfrmDefletor* f = Abrir();
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    Ok(f);
    EXPECT_TRUE(f->ListView2->hasFocus());
    EXPECT_EQ(f->ListView2->Selected(), f->ListView2->Item(0));
    EXPECT_EQ(f->StatusBar1->currentMessage(), QString::fromUtf8(TextosDesigner::Criterios[0]));

    QTest::keyClick(f->ListView2, Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), QString::fromUtf8(TextosDesigner::Criterios[1]));

    // The glare-stop list leaves the bar alone; leaving the criteria list empties it.
    f->ListView1->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
    QTest::keyClick(f->ListView1, Qt::Key_Down);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    // Coming back shows the row still selected.
    f->ListView2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->StatusBar1->currentMessage(), QString::fromUtf8(TextosDesigner::Criterios[1]));
}

TEST_F(DefletorTest, OpeningRoundsStoredLengthsAndStartsInTheFirstField)
{
    Projeto.DDi = 60.004;
    Projeto.DDe = 63.996;
    Projeto.LTotal = 800.123;
    Projeto.SSDe = 70.0049;
    TfrmDefletor* f = Abrir();
    EXPECT_EQ(Projeto.DDi, 60);
    EXPECT_EQ(Projeto.DDe, 64);
    EXPECT_EQ(Projeto.LTotal, 800.12);
    EXPECT_EQ(Projeto.SSDe, 70);
    EXPECT_EQ(f->edtLTotal->text(), QStringLiteral("800,12"));

    // Focus starts in the inner diameter and Tab runs through the fields, Ok and the
    // two lists.
    EXPECT_EQ(QApplication::focusWidget(), f->edtDDi);
    QWidget* const ordem[] = {f->edtDDe, f->edtLTotal, f->edtnG,     f->edtSSDe,
                              f->btnOk,  f->ListView1, f->ListView2, f->edtDDi};
    for (QWidget* seguinte : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), seguinte) << seguinte->objectName().toStdString();
    }
}

// Enter runs the pass from the focused Ok button, as Space does; in a field it presses
// nothing, since Ok is no default button.
TEST_F(DefletorTest, EnterOnTheFocusedOkRunsThePassEnterInAFieldDoesNot)
{
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(tecla);
        ProjetoExemplo();
        QPointer<TfrmDefletor> f = Abrir();
        Digitar(f->edtDDi, QStringLiteral("80"));
        QTest::keyClick(f->edtDDi, tecla == Qt::Key_Space ? Qt::Key_Return : tecla);
        EXPECT_NEAR(Projeto.L, LExemplo, 1e-9) << "the pass ran from the field";
        // From the first field past the other four to Ok.
        for (int k = 0; k < 5; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->btnOk);
        QTest::keyClick(f->btnOk, tecla);
        EXPECT_NEAR(Projeto.L, ComprimentoDefletor(Projeto.d, Projeto.e, Projeto.i, Projeto.D2, 80), 1e-9);
        EXPECT_GT(std::abs(Projeto.L - LExemplo), 1);
        EXPECT_TRUE(f->isVisible());
        delete f.data();
    }
}

// A click on Ok or on a tool button while a field holds a text that does not read: the
// field's error once, the focus stays, and the button does nothing.
TEST_F(DefletorTest, ButtonsDoNothingWhileAFieldHoldsAnUnreadableText)
{
    for (const char* nome : {"btnOk", "btnSair", "btnPreview"}) {
        SCOPED_TRACE(nome);
        ProjetoExemplo();
        QPointer<TfrmDefletor> f = Abrir();
        Digitar(f->edtDDi, QStringLiteral("80e"));
        auto* botao = f->findChild<QAbstractButton*>(QString::fromLatin1(nome));
        ASSERT_NE(botao, nullptr);
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Mensagens.isEmpty(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(Mensagens, QStringList{QStringLiteral("'80e' is not a valid floating point value.")});
        Mensagens.clear();
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f->edtDDi);
        EXPECT_EQ(f->edtDDi->selectedText(), QStringLiteral("80e"));
        EXPECT_NEAR(Projeto.L, LExemplo, 1e-9) << "the pass ran";
        delete f.data();
    }
}

TEST_F(DefletorTest, ResetDesignShowsZeroFiguresAndTwoStops)
{
    LimparProjeto();
    TfrmDefletor* f = Abrir();
    EXPECT_EQ(f->edtnG->text(), QStringLiteral("02"));
    for (TCurrencyEdit* campo : {f->edtDDe, f->edtLTotal, f->edtSSDe})
        EXPECT_EQ(campo->text(), QStringLiteral("0,00"));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Criterio(f, k), QStringLiteral("0,00"));
    EXPECT_EQ(f->lblL->Caption(), QStringLiteral("L = 0,00"));
    EXPECT_EQ(f->lblDG->Caption(), QStringLiteral("DG = 0,00"));
    EXPECT_EQ(f->lblZ1->Caption(), QStringLiteral("Z1 = 0,00"));
    ConferirTabelaELista(f);
    EXPECT_EQ(f->ListView1->Item(1)->text(2), QStringLiteral("0,00"));
}

TEST_F(DefletorTest, ReopeningRecomputesFromTheRecordWithNoMinimum)
{
    TfrmDefletor* primeira = Abrir();
    // Opened on a 0 mm tube: raised to L at once, caught up by Ok.
    EXPECT_EQ(Projeto.LTotal, 748.15);
    Ok(primeira);
    const QString l = primeira->lblL->Caption(), dg = primeira->lblDG->Caption(), z = primeira->lblZ1->Caption();
    QPointer<TfrmDefletor> vigia = primeira;
    QTest::mouseClick(primeira->btnSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(vigia.isNull());

    TfrmDefletor* segunda = Abrir();
    EXPECT_EQ(segunda->edtLTotal->text(), QStringLiteral("748,15"));
    EXPECT_EQ(segunda->lblL->Caption(), l);
    EXPECT_EQ(segunda->lblDG->Caption(), dg);
    EXPECT_EQ(segunda->lblZ1->Caption(), z);
    segunda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With L negative a new window puts no limit on the tube length.
    Projeto.DDi = 20; // L -200
    TfrmDefletor* terceira = Abrir();
    EXPECT_EQ(terceira->lblL->Caption(), QStringLiteral("L = -200,00"));
    EXPECT_EQ(terceira->edtLTotal->MinValue(), 0);
    Digitar(terceira->edtLTotal, QStringLiteral("-50"));
    EXPECT_EQ(Projeto.LTotal, -50);
    Ok(terceira);
    EXPECT_EQ(terceira->lblDG->Caption(), QStringLiteral("DG = -50,00"));
}

TEST_F(DefletorTest, ModalWindowIsFreedOnlyBackInTheEventLoop)
{
    QPointer<TfrmDefletor> f = new TfrmDefletor(Dono.get());
    bool modal = false;
    QTimer::singleShot(0, f, [&] {
        modal = QApplication::activeModalWidget() == f;
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        // Esc does not close it; the close keys and btnSair do.
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible());
        Digitar(f->edtDDe, QStringLiteral("66"));
        QTest::mouseClick(f->btnSair, Qt::LeftButton);
    });
    f->exec();
    EXPECT_TRUE(modal);
    // Closed but still there to be read.
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->edtDDe->Value(), 66);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(Projeto.DDe, 66);
}

TEST_F(DefletorTest, ComponentsSitAtTheirPlaces)
{
    TfrmDefletor* f = Abrir();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmDefletor"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Projeto Vorlane - Defletor"));
    EXPECT_EQ(f->size(), QSize(759, 463));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::Tool));
    const struct {
        const char* Nome;
        const char* Pai;
        QRect Lugar;
    } lugares[] = {
        {"ToolBar1", "frmDefletor", {0, 0, 759, 28}},
        {"GroupBox1", "frmDefletor", {5, 33, 211, 285}},
        {"Panel1", "frmDefletor", {220, 38, 535, 280}},
        {"ListView2", "frmDefletor", {5, 340, 436, 100}},
        {"ListView1", "frmDefletor", {445, 340, 307, 100}},
        {"StatusBar1", "frmDefletor", {0, 444, 759, 19}},
        {"edtDDi", "GroupBox1", {137, 19, 66, 21}},
        {"edtDDe", "GroupBox1", {137, 44, 66, 21}},
        {"edtLTotal", "GroupBox1", {137, 69, 66, 21}},
        {"edtnG", "GroupBox1", {137, 94, 66, 21}},
        {"edtSSDe", "GroupBox1", {137, 119, 66, 21}},
        {"btnOk", "GroupBox1", {70, 252, 75, 25}},
        {"Label11", "GroupBox1", {7, 116, 108, 26}},
        {"Image1", "Panel1", {2, 2, 531, 276}},
        {"lblDG", "Panel1", {192, 65, 138, 14}},
        {"Label2", "Panel1", {333, 138, 39, 14}},
        {"Label1", "Panel1", {192, 155, 180, 14}},
        {"Label3", "Panel1", {51, 174, 321, 14}},
        {"lblL", "Panel1", {48, 195, 324, 14}},
        {"lblZ1", "Panel1", {375, 195, 96, 14}},
        {"Label6", "Panel1", {11, 110, 11, 14}},
    };
    for (const auto& l : lugares) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(l.Nome));
        ASSERT_NE(w, nullptr) << l.Nome;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(l.Pai)) << l.Nome;
        EXPECT_EQ(w->geometry(), l.Lugar) << l.Nome;
    }
    const struct {
        const char* Nome;
        const char* Dica;
    } botoes[] = {{"btnImprimir", "Imprime"}, {"btnPreview", "Visualizar impressão"}, {"btnSair", "Fecha formulário"}};
    for (const auto& b : botoes)
        EXPECT_EQ(f->findChild<QToolButton*>(QString::fromLatin1(b.Nome))->toolTip(), QString::fromUtf8(b.Dica));
    EXPECT_FALSE(f->btnOk->autoDefault());
    for (const char* nome : {"RxMemoryData1", "RxMemoryData1Glare", "RxMemoryData1Posicao", "RxMemoryData1Diametro"})
        EXPECT_NE(f->findChild<QObject*>(QString::fromLatin1(nome)), nullptr) << nome;
}

TEST_F(DefletorTest, CaptionsFitBesideTheirFieldsAndTheSupportCaptionShowsBothLines)
{
    TfrmDefletor* f = Abrir();
    const struct {
        const TLabel* Legenda;
        const QWidget* Campo;
    } linhas[] = {{f->Label7, f->edtDDi}, {f->Label12, f->edtDDe}, {f->Label8, f->edtLTotal}, {f->Label9, f->edtnG}};
    for (const auto& l : linhas) {
        EXPECT_TRUE(NaFonteDaJanela(l.Legenda));
        EXPECT_TRUE(CabeAntesDoCampo(l.Legenda, l.Campo));
    }
    // "Diâmetro externo do suporte do secundário:" in its two lines of 108 × 26.
    EXPECT_TRUE(MostraAsLinhas(f->Label11, 2));
    f->close();
}

TEST_F(DefletorTest, CtrlDInTheMainWindowOpensAModalBaffleWindow)
{
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
    auto principal = std::make_unique<TfrmVorlane>();
    principal->show();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    // The main design typed in, so the main window forms its figures; the baffle
    // inputs go straight into the record.
    const struct {
        const char* Campo;
        const char* Texto;
    } entradas[] = {{"edtD1", "200"}, {"edtfD", "4"}, {"edty", "4"}, {"edte", "200"}, {"edti", "20"}};
    for (const auto& entrada : entradas)
        Digitar(principal->findChild<TCurrencyEdit*>(QString::fromLatin1(entrada.Campo)),
                QString::fromLatin1(entrada.Texto));
    Projeto.DDi = 60;
    Projeto.SSDe = 70;
    Projeto.DDe = 64;
    Projeto.LTotal = 0;

    for (int vez = 0; vez < 2; ++vez) {
        // Closing a window does not hand the activation back offscreen.
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        QPointer<TfrmDefletor> aberta;
        bool modal = false;
        QStringList valores;
        QTimer::singleShot(0, principal.get(), [&] {
            aberta = principal->findChild<TfrmDefletor*>(QStringLiteral("frmDefletor"));
            ASSERT_FALSE(aberta.isNull());
            modal = QApplication::activeModalWidget() == aberta && aberta->isModal();
            for (int k = 0; k < aberta->ListView2->Count(); ++k)
                valores << Criterio(aberta, k);
            aberta->close();
        });
        QTest::keyClick(principal.get(), Qt::Key_D, Qt::ControlModifier);
        ASSERT_FALSE(aberta.isNull()) << "no baffle window opened";
        EXPECT_TRUE(modal);
        EXPECT_EQ(aberta->parent(), principal.get());
        // The first window opens on a 0 mm tube (DG 0) and raises it to L; the second
        // starts from the raised length.
        const QString dg = vez == 0 ? QStringLiteral("0,00") : QStringLiteral("748,15");
        EXPECT_EQ(valores.join(QLatin1Char('|')), QStringLiteral("748,15|440,00|68,57|") + dg);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aberta.isNull());
    }
    EXPECT_EQ(Projeto.LTotal, 748.15);
    EXPECT_NEAR(Projeto.DG, 748.15, 1e-9);
    EXPECT_TRUE(principal->findChildren<TfrmDefletor*>().isEmpty());
}

} // namespace
