// The field-diameter dialog on the real window: the live computation from the angle,
// the result of each way of closing, the keys, the window's life from opening to
// freeing, and the main window's field-diameter button that takes the result.
#include "ComDono.h"
#include "Modal.h"
#include "Application.h"
#include "CurrencyEdit.h"
#include "DiametroCampo.h"
#include "Format.h"
#include "Global.h"
#include "Label.h"
#include "Legendas.h"
#include "PrincipalJanela.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>
#include <memory>

namespace {

class DiametroCampoTest : public TComDono<> {
protected:
    void SetUp() override
    {
        LimparProjeto();
        TComDono::SetUp();
    }

    // A new dialog run to its end by `agir`; the result of ObterDiametroCampo.
    double Obter(const std::function<void(TfrmDiametroCampo*)>& agir)
    {
        double resultado = -999;
        QPointer<TfrmDiametroCampo> f = new TfrmDiametroCampo(Dono.get());
        DuranteModal<TfrmDiametroCampo>([&] { resultado = f->ObterDiametroCampo(); }, agir);
        // Still there when the modal show returns; freed from the event loop.
        EXPECT_FALSE(f.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull()) << "the dialog was not freed";
        return resultado;
    }
};

// Typing an angle shows the diameter at once; Enter closes with OK and hands it back
// as the field reads it.
struct TCaso {
    double F;
    const char* Angulo;
    const char* Mostrado;
    double Resultado;
};

const TCaso Casos[] = {
    {1000, "1", "17,46", 17.46},
    {1000, "-1", "-17,46", -17.46},
    {1000, "0", "0,00", 0},
    {0, "30", "0,00", 0},                        // a new design: F is 0
    {2000, "1,5", "52,37", 52.37},               // 2000 tan 1.5° = 52.3676...
    {1000, "89,99", "5.729.577,89", 5729577.89}, // near 90°: no guard, very large
};

TEST_F(DiametroCampoTest, AngleGivesTheDiameterAndEnterReturnsIt)
{
    for (const TCaso& c : Casos) {
        SCOPED_TRACE(c.Angulo);
        Projeto.F = c.F;
        const double v = Obter([&c](TfrmDiametroCampo* f) {
            EXPECT_EQ(QApplication::focusWidget(), f->edtArco);
            EXPECT_EQ(f->edti->text(), QStringLiteral("0,00"));
            QTest::keyClicks(f->edtArco, QString::fromUtf8(c.Angulo));
            EXPECT_EQ(f->edti->text(), QString::fromUtf8(c.Mostrado));
            QTest::keyClick(f->edtArco, Qt::Key_Return);
        });
        EXPECT_DOUBLE_EQ(v, c.Resultado);
        // The dialog reads the record and never writes it.
        EXPECT_EQ(Projeto.F, c.F);
        EXPECT_EQ(Projeto.i, 0);
    }
}

TEST_F(DiametroCampoTest, DiameterFollowsEveryKeystroke)
{
    Projeto.F = 1000;
    Obter([](TfrmDiametroCampo* f) {
        const struct {
            Qt::Key Tecla;
            const char* Mostrado;
        } passos[] = {
            {Qt::Key_1, "17,46"}, {Qt::Key_0, "176,33"}, {Qt::Key_Backspace, "17,46"}, {Qt::Key_Backspace, "0,00"}};
        for (const auto& p : passos) {
            QTest::keyClick(f->edtArco, p.Tecla);
            EXPECT_EQ(f->edti->text(), QString::fromUtf8(p.Mostrado));
        }
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
}

TEST_F(DiametroCampoTest, EscapeKeepsItOpenCancelAndCloseBoxReturnZero)
{
    Projeto.F = 1000;
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Cancel");
        const double v = Obter([pelaCaixa](TfrmDiametroCampo* f) {
            QTest::keyClicks(f->edtArco, QStringLiteral("1"));
            QTest::keyClick(f->edtArco, Qt::Key_Escape);
            EXPECT_TRUE(f->isVisible()) << "Esc closed the dialog";
            EXPECT_EQ(f->edti->text(), QStringLiteral("17,46"));
            if (pelaCaixa)
                f->close();
            else
                QTest::mouseClick(f->btnCancela, Qt::LeftButton);
        });
        EXPECT_EQ(v, 0);
    }
}

// OK or Cancel clicked with the mouse while the angle does not read: the angle field's
// error once, the dialog stays open with the angle selected, and no diameter comes back
// from the click; a readable angle then closes it as usual.
TEST_F(DiametroCampoTest, ClickWhileTheAngleDoesNotReadKeepsTheDialogOpen)
{
    Projeto.F = 1000;
    const struct {
        const char* Angulo;
        const char* Erro;
    } angulos[] = {
        {"1e", "'1e' is not a valid floating point value."},
        {"1e999", "Floating point overflow."},
    };
    for (const auto& a : angulos) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(a.Angulo) + (ok ? " OK" : " Cancel"));
            const double v = Obter([&](TfrmDiametroCampo* f) {
                QTest::keyClicks(f->edtArco, QString::fromLatin1(a.Angulo));
                Mensagens.clear(); // an overflowing angle already failed while typed
                QPushButton* botao = ok ? f->btnOk : f->btnCancela;
                QTest::mouseClick(botao, Qt::LeftButton);
                EXPECT_TRUE(QTest::qWaitFor([this] { return !Mensagens.isEmpty(); }));
                QCoreApplication::processEvents();
                EXPECT_EQ(Mensagens, QStringList{QString::fromLatin1(a.Erro)});
                Mensagens.clear();
                EXPECT_TRUE(f->isVisible()) << "the click closed the dialog";
                EXPECT_EQ(QApplication::focusWidget(), f->edtArco);
                EXPECT_EQ(f->edtArco->selectedText(), QString::fromLatin1(a.Angulo));
                QTest::keyClick(f->edtArco, Qt::Key_2);
                EXPECT_EQ(f->edti->text(), QStringLiteral("34,92"));
                QTest::mouseClick(botao, Qt::LeftButton);
            });
            EXPECT_DOUBLE_EQ(v, ok ? 34.92 : 0);
        }
    }
}

TEST_F(DiametroCampoTest, CaptionsFitBesideTheirFields)
{
    Obter([](TfrmDiametroCampo* f) {
        for (const TLabel* l : {f->Label1, f->Label2})
            EXPECT_TRUE(NaFonteDaJanela(l));
        EXPECT_TRUE(CabeAntesDoCampo(f->Label1, f->edtArco));
        EXPECT_TRUE(CabeAntesDoCampo(f->Label2, f->edti));
        QTest::mouseClick(f->btnCancela, Qt::LeftButton);
    });
}

TEST_F(DiametroCampoTest, ToolWindowCentredOnItsOwner)
{
    Obter([this](TfrmDiametroCampo* f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("frmDiametroCampo"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Projeto Vorlane - Diâmetro do campo"));
        EXPECT_TRUE(f->windowFlags() & Qt::Tool);
        EXPECT_EQ(f->size(), QSize(252, 105));
        EXPECT_EQ(f->minimumSize(), f->maximumSize());
        EXPECT_LE((f->frameGeometry().center() - Dono->frameGeometry().center()).manhattanLength(), 2);
        EXPECT_TRUE(f->btnOk->isDefault());
        EXPECT_EQ(f->btnCancela->text(), QStringLiteral("Cancel"));
        // The diameter is shown, not typed, and Tab skips it.
        EXPECT_TRUE(f->edti->isReadOnly());
        QTest::keyClick(f->edtArco, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->btnOk);
        QTest::mouseClick(f->btnCancela, Qt::LeftButton);
    });
}

// The main window's three-dots button beside the field diameter.
class DiametroCampoPrincipalTest : public PrincipalJanelaTest {
protected:
    // Clicks the button and runs the dialog it opens with `agir`.
    void Usar(const std::function<void(TfrmDiametroCampo*)>& agir)
    {
        QPointer<TfrmDiametroCampo> dialogo;
        DuranteModal<TfrmDiametroCampo>([this] { QTest::mouseClick(Janela->btnDiametroCampo, Qt::LeftButton); },
                                        [&](TfrmDiametroCampo* f) {
                                            dialogo = f;
                                            EXPECT_EQ(f->parentWidget(), Janela.get());
                                            agir(f);
                                        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialogo.isNull()) << "the dialog was not freed";
        // Offscreen, closing a modal window does not give the activation back to its
        // owner, and typing needs the active window.
        Janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Janela.get()));
    }
};

TEST_F(DiametroCampoPrincipalTest, NonZeroResultReachesTheFieldAndTheFigures)
{
    const struct {
        bool ComF; // F 1000 (D1 200 at f/D 1,25, γ 4), or a design without F
        const char* Angulo;
        bool Ok;
        const char* Campo; // the main window's field afterwards
    } casos[] = {
        {true, "1", true, "17,46"},   {true, "-1", true, "-17,46"}, {true, "1", false, "20,00"}, // Cancel: no result
        {true, "0", true, "20,00"},                                                              // 0 is no result
        {false, "30", true, "20,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Angulo) + (c.ComF ? " with F" : " without F") + (c.Ok ? " OK" : " Cancel"));
        Digitar(Janela->edtD1, c.ComF ? QStringLiteral("200") : QStringLiteral("0"));
        Digitar(Janela->edtfD, QStringLiteral("1,25"));
        Digitar(Janela->edty, QStringLiteral("4"));
        Digitar(Janela->edte, QStringLiteral("200"));
        Digitar(Janela->edti, QStringLiteral("20"));
        ASSERT_EQ(Projeto.F, c.ComF ? 1000 : 0);
        const double D2Antes = Projeto.D2;

        Usar([&c](TfrmDiametroCampo* f) {
            QTest::keyClicks(f->edtArco, QString::fromUtf8(c.Angulo));
            if (c.Ok)
                QTest::keyClick(f->edtArco, Qt::Key_Return);
            else
                QTest::mouseClick(f->btnCancela, Qt::LeftButton);
        });

        Janela->edtD1->setFocus(); // the field shows its display format
        EXPECT_EQ(Janela->edti->text(), QString::fromUtf8(c.Campo));
        EXPECT_DOUBLE_EQ(Projeto.i, Janela->edti->Value());
        // The figures follow the stored diameter.
        EXPECT_DOUBLE_EQ(Projeto.D2,
                         DiametroSecundario(Projeto.f1, Projeto.Gama, Projeto.D1, Projeto.p, Projeto.d, Projeto.i));
        if (Projeto.i != 20 && c.ComF) {
            EXPECT_NE(Projeto.D2, D2Antes);
        }
        EXPECT_EQ(Janela->lblD2->Caption(), Format(QStringLiteral("D2 = %n"), Projeto.D2));
    }
    EXPECT_TRUE(Caixas.empty());
}

} // namespace
