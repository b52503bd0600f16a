// The sagitta window on the real window: the four figures over the drawing as the
// record holds them when it opens, its frame and placement, and its life from opening
// to freeing; opened from the main window, it follows the inputs without Ok.
#include "ComDono.h"
#include "Modal.h"
#include "Application.h"
#include "Flecha.h"
#include "Format.h"
#include "Global.h"
#include "Label.h"
#include "PrincipalJanela.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

QStringList Rotulos(const TfrmFlecha* f)
{
    return {f->lblSag1->Caption(), f->lblD1->Caption(), f->lblSag2->Caption(), f->lblD2->Caption()};
}

class FlechaTest : public TComDono<> {
protected:
    void SetUp() override
    {
        LimparProjeto();
        TComDono::SetUp();
    }
};

TEST_F(FlechaTest, ShowsTheRecordsSagittasAndDiameters)
{
    const struct {
        double D1, r1, D2, r2;
        QStringList Esperado;
    } casos[] = {
        // A new design: everything zero.
        {0, 0, 0, 0, {"Sag1 = 0,00", "D1 = 0,00", "Sag2 = 0,00", "D2 = 0,00"}},
        // D1 200 at f/D 5: f1 1000, r1 2000.
        {200, 2000, 50, 500, {"Sag1 = 2,50", "D1 = 200,00", "Sag2 = 0,63", "D2 = 50,00"}},
        // A flat secondary (γ 1): radius 0, sagitta 0.
        {1000, 8000, 60, 0, {"Sag1 = 15,63", "D1 = 1.000,00", "Sag2 = 0,00", "D2 = 60,00"}},
    };
    for (const auto& c : casos) {
        Projeto.D1 = c.D1;
        Projeto.D2 = c.D2;
        Projeto.Sag1 = CalcularFlecha(c.D1, c.r1);
        Projeto.Sag2 = CalcularFlecha(c.D2, c.r2);
        std::unique_ptr<TfrmFlecha> f(new TfrmFlecha(Dono.get()));
        EXPECT_EQ(Rotulos(f.get()), c.Esperado);
        // Written once: a later change of the record does not reach an open window.
        Projeto.Sag1 = 123;
        EXPECT_EQ(f->lblSag1->Caption(), c.Esperado.first());
    }
}

// A project file may hold infinities and NaNs: the window shows the floating-point
// error once and never such a figure as text.
TEST_F(FlechaTest, FigureThatIsNotFiniteShowsTheErrorOnceAndNoText)
{
    const double infinito = std::numeric_limits<double>::infinity();
    const struct {
        double TProjeto::*Campo;
        double Valor;
        const char* Erro;
    } casos[] = {
        {&TProjeto::Sag1, infinito, "Floating point overflow."},
        {&TProjeto::Sag2, -infinito, "Floating point overflow."},
        {&TProjeto::D1, std::nan(""), "Invalid floating point operation."},
        {&TProjeto::D2, std::nan(""), "Invalid floating point operation."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Erro);
        LimparProjeto();
        Projeto.D1 = 200;
        Projeto.*c.Campo = c.Valor;
        std::unique_ptr<TfrmFlecha> f(new TfrmFlecha(Dono.get()));
        EXPECT_EQ(Mensagens, QStringList{QString::fromLatin1(c.Erro)});
        Mensagens.clear();
        for (const QString& rotulo : Rotulos(f.get()))
            EXPECT_FALSE(rotulo.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                         rotulo.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                << rotulo.toStdString();
    }
}

TEST_F(FlechaTest, LabelsSitOverTheDrawingInItsPanel)
{
    std::unique_ptr<TfrmFlecha> f(new TfrmFlecha(Dono.get()));
    EXPECT_EQ(f->Image2->parentWidget(), f->Panel1);
    EXPECT_EQ(f->Image2->geometry(), QRect(2, 2, 250, 223));
    EXPECT_TRUE(f->Image2->renderer()->isValid()) << "the drawing is missing";
    for (TLabel* l : {f->lblSag1, f->lblD1, f->lblSag2, f->lblD2}) {
        EXPECT_EQ(l->parentWidget(), f->Panel1) << l->objectName().toStdString();
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(l->font().bold() && l->font().italic());
    }
    EXPECT_EQ(f->lblSag1->pos(), QPoint(130, 27));
    EXPECT_EQ(f->lblSag2->pos(), QPoint(39, 102));
    EXPECT_EQ(f->lblD1->geometry(), QRect(23, 80, 208, 14));
    EXPECT_EQ(f->lblD2->geometry(), QRect(54, 169, 146, 14));
    EXPECT_TRUE(f->lblD1->alignment() & Qt::AlignHCenter);
}

TEST_F(FlechaTest, ToolWindowThatOkAndTheCloseBoxFreeButEscapeDoesNot)
{
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "close box" : "Ok");
        QPointer<TfrmFlecha> f = new TfrmFlecha(Dono.get());
        DuranteModal<TfrmFlecha>(
            [&f] { f->exec(); },
            [this, pelaCaixa](TfrmFlecha* j) {
                EXPECT_EQ(j->windowTitle(), QStringLiteral("Projeto Vorlane - Flechas"));
                EXPECT_TRUE(j->windowFlags() & Qt::Tool);
                EXPECT_EQ(j->size(), QSize(265, 271));
                EXPECT_EQ(j->minimumSize(), j->maximumSize());
                EXPECT_LE((j->frameGeometry().center() - Dono->frameGeometry().center()).manhattanLength(), 2);
                EXPECT_EQ(QApplication::focusWidget(), j->BitBtn1);
                QTest::keyClick(j->BitBtn1, Qt::Key_Escape);
                EXPECT_TRUE(j->isVisible()) << "Esc closed the window";
                if (pelaCaixa)
                    j->close();
                else
                    QTest::mouseClick(j->BitBtn1, Qt::LeftButton);
            });
        ASSERT_FALSE(f.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull()) << "the window was not freed";
    }
}

// Opened from the main window by Ctrl+F, it shows the figures as the inputs stand,
// without Ok.
class FlechaPrincipalTest : public PrincipalJanelaTest {
protected:
    // Offscreen, closing a modal window does not give the activation back to its owner,
    // and typing and shortcuts need the active window.
    void Reativar()
    {
        Janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Janela.get()));
    }

    QStringList Abrir()
    {
        QStringList vistos;
        QPointer<TfrmFlecha> janela;
        DuranteModal<TfrmFlecha>([this] { QTest::keyClick(Janela.get(), Qt::Key_F, Qt::ControlModifier); },
                                 [&](TfrmFlecha* f) {
                                     janela = f;
                                     EXPECT_EQ(f->parentWidget(), Janela.get());
                                     vistos = Rotulos(f);
                                     QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
                                 });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(janela.isNull()) << "the window was not freed";
        Reativar();
        return vistos;
    }
};

TEST_F(FlechaPrincipalTest, FollowsTheInputsWithoutOk)
{
    EXPECT_EQ(Abrir(), QStringList({"Sag1 = 0,00", "D1 = 0,00", "Sag2 = 0,00", "D2 = 0,00"}));
    Digitar(Janela->edtD1, QStringLiteral("200"));
    Digitar(Janela->edtfD, QStringLiteral("5"));
    EXPECT_EQ(Abrir().mid(0, 2), QStringList({"Sag1 = 2,50", "D1 = 200,00"}));
    Digitar(Janela->edtD1, QStringLiteral("400"));
    EXPECT_EQ(Abrir().mid(0, 2), QStringList({"Sag1 = 5,00", "D1 = 400,00"}));
    // The secondary's figures as the main window computed them.
    DigitarExemplo();
    const QStringList vistos = Abrir();
    ASSERT_EQ(vistos.size(), 4);
    EXPECT_EQ(vistos.at(2), Format(QStringLiteral("Sag2 = %n"), Projeto.Sag2));
    EXPECT_EQ(vistos.at(3), QStringLiteral("D2 = 53,75"));
    EXPECT_TRUE(Caixas.empty());
}

} // namespace
