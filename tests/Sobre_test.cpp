// The about box of both programs on the real window: texts, size, picture and placement
// of each variant, the mail link handed to the desktop, clicks that do nothing, and the
// box's life from opening to freeing.
#include "ComDono.h"
#include "Ganchos.h"
#include "Modal.h"
#include "Application.h"
#include "Label.h"
#include "PrincipalJanela.h"
#include "Shell.h"
#include "Sobre.h"
#include "launcher/Principal.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// One row per program: the test's name, the factory of the box's data, the expected program and
// version texts, the client size, the picture's geometry, and whether the box centres on the
// screen (true) or on its owner (false).
struct TVariante {
    const char* Nome;
    TDadosSobre (*Dados)();
    const char* Programa;
    const char* Versao;
    QSize Cliente;
    QRect Imagem;
    bool NaTela;
};

// gtest prints a parameter with this, so a failure names the variant instead of dumping its bytes.
void PrintTo(const TVariante& v, std::ostream* os)
{
    *os << v.Nome;
}

// The author and the contact address are ours to choose; both programs show the same.
const char* const Autor = "Equipe do Projeto Vorlane";
// The expected Label4 caption; the link test expects this same address after "mailto:".
const char* const Endereco = "contato@vorlane.example";

// Vorlane centres on the screen, Quenlar on its owner; the suite runs every test once per row.
const TVariante Variantes[] = {
    {"Vorlane", DadosSobreVorlane, "Projeto Vorlane", "Versao 1.0", {333, 153}, {2, 2, 132, 137}, true},
    {"Quenlar", DadosSobreQuenlar, "Quenlar", "Versão 1.0.0.1", {335, 154}, {3, 6, 129, 129}, false},
};

// The owner comes from TComDono, placed at LugarDoDono, and any message box caught meanwhile fails
// the test in TearDown.
class SobreTest : public TComDono<::testing::TestWithParam<TVariante>> {
protected:
    void SetUp() override
    {
        TComDono::SetUp();
        // Every URL the box hands to the desktop is recorded in Links instead of being opened.
        CatchOpenUrl([this](const QString& url) { Links << url; });
    }
    // A tall, narrow owner whose centre is (215, 266): (60 + 370) / 2 and (40 + 492) / 2, with
    // right and bottom at 60 + 311 − 1 and 40 + 453 − 1.
    QRect LugarDoDono() const override { return QRect(60, 40, 311, 453); }

    // The box belongs to Dono as parent; it is freed by a unique_ptr when it is never shown, or by
    // its own deferred delete after exec.
    TfrmSobre* Criar() { return new TfrmSobre(Dono.get(), GetParam().Dados()); }

    // Each caller's action ends by closing the box, so that exec returns and DuranteModal can
    // finish.
    void Abrir(const std::function<void(TfrmSobre*)>& agir)
    {
        TfrmSobre* f = Criar();
        DuranteModal<TfrmSobre>([f] { f->exec(); }, agir);
    }

    // A null point means the centre, so a click at (0, 0) itself cannot be asked for; callers use
    // (1, 1) or (2, 2).
    static void Clicar(QWidget* w, QPoint ponto = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, ponto.isNull() ? w->rect().center() : ponto);
    }

    QStringList Links;
};

TEST_P(SobreTest, ShowsTheTextsOfItsProgram)
{
    const TVariante& v = GetParam();
    std::unique_ptr<TfrmSobre> f(Criar());
    EXPECT_EQ(f->objectName(), QStringLiteral("frmSobre"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre..."));
    EXPECT_EQ(f->Label2->Caption(), QString::fromUtf8(v.Programa));
    EXPECT_EQ(f->Label1->Caption(), QString::fromUtf8(v.Versao));
    EXPECT_EQ(f->Label3->Caption(), QString::fromUtf8(Autor));
    EXPECT_EQ(f->Label4->Caption(), QString::fromUtf8(Endereco));
    EXPECT_EQ(f->Label5->Caption(), QStringLiteral("2007"));
    // The ampersand marks O as the button's shortcut letter.
    EXPECT_EQ(f->BitBtn1->text(), QStringLiteral("&Ok"));
}

TEST_P(SobreTest, ToolWindowOfItsSizeWithItsPictureAndPlacement)
{
    const TVariante& v = GetParam();
    Abrir([&v, this](TfrmSobre* f) {
        EXPECT_TRUE(f->windowFlags() & Qt::Tool);
        EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(f->size(), v.Cliente);
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        EXPECT_EQ(f->minimumSize(), f->maximumSize());
        EXPECT_EQ(f->Image1->geometry(), v.Imagem);
        // A valid renderer means the SVG picture was found and parsed.
        EXPECT_TRUE(f->Image1->renderer()->isValid()) << "the picture is missing";
        EXPECT_EQ(f->parentWidget(), Dono.get());
        EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);

        const QPoint centro = f->frameGeometry().center();
        const QPoint esperado = v.NaTela ? f->screen()->availableGeometry().center() : Dono->frameGeometry().center();
        // A tolerance of 2 in Manhattan length absorbs rounding between the frame and the
        // centring.
        EXPECT_LE((centro - esperado).manhattanLength(), 2)
            << centro.x() << "," << centro.y() << " instead of " << esperado.x() << "," << esperado.y();
        // Closing through Ok ends exec.
        f->BitBtn1->click();
    });
}

TEST_P(SobreTest, AddressClickHandsTheMailLinkToTheDesktop)
{
    Abrir([](TfrmSobre* f) {
        EXPECT_EQ(f->Label4->cursor().shape(), Qt::PointingHandCursor);
        Clicar(f->Label4);
        // Once per click, and the box stays open: nothing of ours comes up.
        Clicar(f->Label4, QPoint(2, 2));
        EXPECT_TRUE(f->isVisible());
        // The box is still the active modal widget, so no message box or other modal came up over
        // it.
        EXPECT_EQ(QApplication::activeModalWidget(), f);
        f->BitBtn1->click();
    });
    const QString link = QStringLiteral("mailto:contato@vorlane.example");
    // Exactly two identical links: one per click, none from the press or release alone.
    EXPECT_EQ(Links, QStringList({link, link}));
}

TEST_P(SobreTest, ClicksElsewhereDoNothing)
{
    Abrir([](TfrmSobre* f) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{f->Image1, f->Panel1, f->Label1, f->Label2, f->Label3, f->Label5, f})
            Clicar(w, QPoint(1, 1));
        // Pressed on the address but released outside it: no click.
        QTest::mousePress(f->Label4, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // The release lands 20 pixels below the label's bottom edge, outside it.
        QTest::mouseRelease(f->Label4, Qt::LeftButton, Qt::NoModifier, QPoint(3, f->Label4->height() + 20));
        // The right button is no click either.
        QTest::mouseClick(f->Label4, Qt::RightButton);
        EXPECT_TRUE(f->isVisible());
        f->BitBtn1->click();
    });
    // On failure the message lists the caught links, joined by '|'.
    EXPECT_TRUE(Links.isEmpty()) << Links.join(QLatin1Char('|')).toStdString();
}

TEST_P(SobreTest, EscapeKeepsItOpenOkAndCloseBoxFreeIt)
{
    // The first pass closes through Ok with the space key, the second through the close box.
    for (const bool pelaCaixa : {false, true}) {
        // QPointer becomes null once the box is deleted, which is what the end of each pass
        // checks.
        QPointer<TfrmSobre> f = Criar();
        DuranteModal<TfrmSobre>([&f] { f->exec(); },
                                [pelaCaixa](TfrmSobre* j) {
                                    QTest::keyClick(j->BitBtn1, Qt::Key_Escape);
                                    EXPECT_TRUE(j->isVisible()) << "Esc closed the box";
                                    if (pelaCaixa)
                                        j->close();
                                    else
                                        QTest::keyClick(j->BitBtn1, Qt::Key_Space);
                                });
        // Still there right after the modal show, freed from the event loop.
        ASSERT_FALSE(f.isNull());
        // Only this processing of deferred deletes frees the box; a box not scheduled for deletion
        // on closing would leave f non-null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull()) << (pelaCaixa ? "close box" : "Ok");
    }
}

// The name generator gives each instance the suffix Vorlane or Quenlar.
INSTANTIATE_TEST_SUITE_P(Programas, SobreTest, ::testing::ValuesIn(Variantes),
                         [](const auto& info) { return std::string(info.param.Nome); });

// The designer's Sobre... command opens the designer's variant, owned by the main window
// and centred on the screen.
class SobrePrincipalTest : public PrincipalJanelaTest {};

TEST_F(SobrePrincipalTest, SobreCommandShowsTheDesignersBox)
{
    QPointer<TfrmSobre> caixa;
    DuranteModal<TfrmSobre>(
        [this] { Janela->actSobre->trigger(); },
        [this, &caixa](TfrmSobre* f) {
            // Kept so that, once the modal loop has ended, the test can check that the box was
            // freed.
            caixa = f;
            EXPECT_EQ(f->parentWidget(), Janela.get());
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre..."));
            EXPECT_EQ(f->Label2->Caption(), QStringLiteral("Projeto Vorlane"));
            EXPECT_EQ(f->Label1->Caption(), QStringLiteral("Versao 1.0"));
            EXPECT_EQ(f->size(), QSize(333, 153));
            EXPECT_LE((f->frameGeometry().center() - f->screen()->availableGeometry().center()).manhattanLength(), 2);
            QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caixa.isNull()) << "the about box was not freed";
    EXPECT_TRUE(Caixas.empty());
}

} // namespace
