/*
 * Checks the application's rule for errors thrown in handlers. An error thrown through
 * RunProtected, a Protected connection, a plain signal of the platform's widgets, or a form or
 * up-down callback is shown once as a message box. The box carries the title set through
 * TApplication and a full stop after the text, except where the cases say not. Each fixture's
 * SetUp hooks message boxes, and sometimes beeps, so tests count requests in a vector instead of
 * showing boxes. The parameterized suites run every signal or callback case twice: once set off by
 * the user, and once through CallFromCode inside another protected run, where the calling step
 * must stop. The last two tests cover Enter and Space on a focused push button under
 * UseButtonRules, and ComModal failing quickly when the dialog it waits for never comes.
 */
#include "Application.h"
#include "ButtonRules.h"
#include "CurrencyEdit.h"
#include "Errors.h"
#include "Forms.h"
#include "Ganchos.h"
#include "ListView.h"
#include "Modal.h"
#include "Texto.h"
#include "UpDown.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Records every message box request in order instead of showing it, and sets the application title
// before each test so the Caption can be checked against it.
class DefaultHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Caixas.push_back(r); });
        TApplication::SetTitle("Projeto Vorlane");
    }
    std::vector<TMessageBoxRequest> Caixas;
};

} // namespace

TEST_F(DefaultHandler, ShowsTheTextWithTheTitleAndTheFullStopRule)
{
    // Each case pairs a thrown text with the text the box must show: a stop is added after plain
    // text and after a slash, but not after a stop, a closing bracket or a comma.
    struct Caso {
        const char* Texto;
        const char* Mostrado;
    } casos[] = {
        {"File not found", "File not found."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Ends with a stop.", "Ends with a stop."},
        {"Ends with a bracket)", "Ends with a bracket)"},
        {"Ends with a comma,", "Ends with a comma,"},
        {"Ends with a slash/", "Ends with a slash/."},
    };
    // Each throw gets its own RunProtected, so the loop goes through every case and yields one box
    // per case, in the table's order.
    for (const Caso& c : casos)
        RunProtected([&] { throw Exception(c.Texto); });
    ASSERT_EQ(Caixas.size(), std::size(casos));
    for (std::size_t k = 0; k < Caixas.size(); ++k) {
        EXPECT_EQ(Caixas[k].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Caixas[k].Caption, "Projeto Vorlane");
        EXPECT_EQ(Caixas[k].Text, QString::fromUtf8(casos[k].Mostrado));
    }
}

TEST_F(DefaultHandler, AClickFromCodeHandsTheHandlersErrorToTheCaller)
{
    QPushButton botao;
    // Protected wraps the throwing lambda, so a user's click shows the error as a box instead of
    // letting it leave the signal emission.
    QObject::connect(&botao, &QPushButton::clicked, Protected([] { throw EOverflow(); }));

    // A user's click: the handler's error is shown.
    botao.click();
    ASSERT_EQ(Caixas.size(), 1u);

    // From code inside another handler: the calling handler stops, one box in all.
    bool continuou = false;
    // CallFromCode hands the click's error on to this outer RunProtected. continuou staying false
    // shows the rest of the outer lambda was skipped, and the count reaching exactly 2 shows the
    // error was shown once, not also by Protected.
    RunProtected([&] {
        CallFromCode([&] { botao.click(); });
        continuou = true;
    });
    EXPECT_FALSE(continuou);
    ASSERT_EQ(Caixas.size(), 2u);
    // EOverflow carries this text, and the full-stop rule adds the final stop.
    EXPECT_EQ(Caixas[1].Text, "Floating point overflow.");

    // No error: the call returns normally.
    QPushButton calmo;
    QObject::connect(&calmo, &QPushButton::clicked, Protected([] {}));
    // With a handler that does not throw, CallFromCode returns normally and raises nothing.
    EXPECT_NO_THROW(CallFromCode([&] { calmo.click(); }));
}

// A modal window's own loop shows the errors raised inside it, so CallFromCode returns and the
// outer step goes on (continuou becomes true) with one box in all.
TEST_F(DefaultHandler, AModalWindowOpenedFromCodeShowsItsOwnErrors)
{
    QDialog janela;
    QPushButton botao(&janela);
    QObject::connect(&botao, &QPushButton::clicked, Protected([] { throw Exception("Inside the modal window"); }));
    bool continuou = false;
    RunProtected([&] {
        CallFromCode([&] {
            // The zero-time shot fires only once exec has started the dialog's loop; accept then
            // ends that loop so exec returns.
            QTimer::singleShot(0, &janela, [&] {
                botao.click(); // runs in the window's own loop
                janela.accept();
            });
            janela.exec();
        });
        continuou = true;
    });
    EXPECT_TRUE(continuou);
    ASSERT_EQ(Caixas.size(), 1u);
    EXPECT_EQ(Caixas[0].Text, "Inside the modal window.");
}

// Every signal of the platform's widgets runs its handlers under the protection rule: a
// plain connect is enough. A handler that throws shows its error once, the widget goes
// on working, and inside a call from code the error comes to the caller instead.
namespace {

// A currency field, a two-item list and a button, shown and activated on construction. ok is false
// if activation failed or the button did not take the focus; every test asserts it before going
// on.
class JanelaSinais {
public:
    JanelaSinais()
    {
        Form.setObjectName(QStringLiteral("frmTeste"));
        auto* layout = new QVBoxLayout(&Form);
        Edt = new TCurrencyEdit(&Form);
        Edt->setObjectName(QStringLiteral("edtValor"));
        Lista = new TListView(&Form);
        Lista->setObjectName(QStringLiteral("ListView1"));
        Lista->SetColumns({{QStringLiteral("Item"), 100}});
        Lista->AddItem(QStringLiteral("primeiro"));
        Lista->AddItem(QStringLiteral("segundo"));
        Btn = new QPushButton(QStringLiteral("Ok"), &Form);
        Btn->setObjectName(QStringLiteral("btnOk"));
        layout->addWidget(Edt);
        layout->addWidget(Lista);
        layout->addWidget(Btn);
        Form.show();
        QApplication::setActiveWindow(&Form);
        ok = QTest::qWaitForWindowActive(&Form);
        // Starting with the focus on the button lets a case's steps move the focus into the field
        // or the list, which fires Enter and Exit.
        Btn->setFocus(Qt::OtherFocusReason);
        ok = ok && Btn->hasFocus();
    }

    QWidget Form;
    TCurrencyEdit* Edt;
    TListView* Lista;
    QPushButton* Btn;
    bool ok = false;
};

// Sets off a throwing handler by the user, or from code inside another handler, where the
// calling handler must stop there (caught by the event loop's last resort instead, it
// would go on).
void Disparar(bool doCodigo, const std::function<void()>& disparar)
{
    // From code, the throw must leave CallFromCode and skip setting continuou; by the user, the
    // handler's error must never leave the triggering call.
    if (doCodigo) {
        bool continuou = false;
        RunProtected([&] {
            CallFromCode(disparar);
            continuou = true;
        });
        EXPECT_FALSE(continuou);
    } else {
        EXPECT_NO_THROW(disparar());
    }
}

// One signal case. Preparar runs before Ligar, so its own focus and clipboard moves reach no
// throwing handler. Ligar returns the connection so the test can cut it before Conferir.
struct CasoSinal {
    const char* Nome;
    // Connects the handler to the signal, plainly.
    std::function<QMetaObject::Connection(JanelaSinais&, const std::function<void()>&)> Ligar;
    std::function<void(JanelaSinais&)> Preparar;
    std::function<void(JanelaSinais&)> Disparar;
    // The widget works on after the failed handler.
    std::function<void(JanelaSinais&)> Conferir;
};

const CasoSinal CasosSinal[] = {
    {"ChangeTyped",
     [](JanelaSinais& j, const std::function<void()>& f) { return QObject::connect(j.Edt, &TCurrencyEdit::Change, f); },
     [](JanelaSinais& j) { j.Edt->setFocus(Qt::TabFocusReason); },
     [](JanelaSinais& j) { QTest::keyClick(j.Edt, Qt::Key_5); },
     [](JanelaSinais& j) {
         // After the failed Change the field still edits: a second key appends, and Tab shows the
         // number with two decimals and the comma decimal separator these cases expect.
         EXPECT_EQ(j.Edt->text(), QStringLiteral("5"));
         QTest::keyClick(j.Edt, Qt::Key_6);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("56"));
         QTest::keyClick(j.Edt, Qt::Key_Tab);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("56,00"));
     }},
    {"ChangeSetFromCode",
     [](JanelaSinais& j, const std::function<void()>& f) { return QObject::connect(j.Edt, &TCurrencyEdit::Change, f); },
     [](JanelaSinais&) {}, [](JanelaSinais& j) { j.Edt->SetValue(3); },
     [](JanelaSinais& j) {
         // A value set from code while the field is unfocused is written in the display format.
         EXPECT_EQ(j.Edt->text(), QStringLiteral("3,00"));
         j.Edt->SetValue(4.5);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("4,50"));
     }},
    {"ChangePasted",
     [](JanelaSinais& j, const std::function<void()>& f) { return QObject::connect(j.Edt, &TCurrencyEdit::Change, f); },
     [](JanelaSinais& j) {
         // The clipboard is filled in Preparar, so only the Ctrl+V paste runs under the throwing
         // handler.
         QGuiApplication::clipboard()->setText(QStringLiteral("7"));
         j.Edt->setFocus(Qt::TabFocusReason);
     },
     [](JanelaSinais& j) { QTest::keyClick(j.Edt, Qt::Key_V, Qt::ControlModifier); },
     [](JanelaSinais& j) {
         EXPECT_EQ(j.Edt->text(), QStringLiteral("7"));
         QTest::keyClick(j.Edt, Qt::Key_Backspace);
         // Backspace removes the pasted character and leaves the editable text empty.
         EXPECT_EQ(j.Edt->text(), QString());
     }},
    {"ListEnter",
     [](JanelaSinais& j, const std::function<void()>& f) { return QObject::connect(j.Lista, &TListView::Enter, f); },
     [](JanelaSinais&) {}, [](JanelaSinais& j) { j.Lista->setFocus(Qt::TabFocusReason); },
     [](JanelaSinais& j) {
         // Disparar's focus move fired Enter; the list keeps the focus and still takes a new
         // selection.
         EXPECT_TRUE(j.Lista->hasFocus());
         j.Lista->SetSelected(j.Lista->Item(1));
         EXPECT_EQ(j.Lista->Selected(), j.Lista->Item(1));
     }},
    {"ListExit",
     [](JanelaSinais& j, const std::function<void()>& f) { return QObject::connect(j.Lista, &TListView::Exit, f); },
     [](JanelaSinais& j) { j.Lista->setFocus(Qt::TabFocusReason); },
     [](JanelaSinais& j) { j.Btn->setFocus(Qt::TabFocusReason); },
     [](JanelaSinais& j) {
         // Exit fired when the button took the focus from the list, which Preparar had focused;
         // the focus can then go back to the list.
         EXPECT_TRUE(j.Btn->hasFocus());
         j.Lista->setFocus(Qt::TabFocusReason);
         EXPECT_TRUE(j.Lista->hasFocus());
     }},
    {"ListSelectItem",
     [](JanelaSinais& j, const std::function<void()>& f) {
         // SelectItem carries an item and a flag; the adapter drops both so the shared no-argument
         // handler fits.
         return QObject::connect(j.Lista, &TListView::SelectItem, [f](QTreeWidgetItem*, bool) { f(); });
     },
     [](JanelaSinais&) {}, [](JanelaSinais& j) { j.Lista->SetSelected(j.Lista->Item(1)); },
     [](JanelaSinais& j) {
         EXPECT_EQ(j.Lista->Selected(), j.Lista->Item(1));
         j.Lista->SetSelected(j.Lista->Item(0));
         EXPECT_EQ(j.Lista->Selected(), j.Lista->Item(0));
     }},
};

// Lets the test framework print a parameter by its case name instead of its bytes.
void PrintTo(const CasoSinal& caso, std::ostream* os)
{
    *os << caso.Nome;
}

// The parameter is a signal case plus whether it is set off from code. Beeps are caught by an
// empty hook so no sound is made during the cases.
class PlatformSignals : public ::testing::TestWithParam<std::tuple<CasoSinal, bool>> {
protected:
    void SetUp() override
    {
        // Only the box text is kept, so the test can compare it with a one-element vector.
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Caixas.push_back(r.Text); });
        CatchBeeps([] {});
    }
    std::vector<QString> Caixas;
};

} // namespace

TEST_P(PlatformSignals, AThrowingHandlerShowsItsErrorOnceAndTheWidgetWorksOn)
{
    const CasoSinal& caso = std::get<0>(GetParam());
    const bool doCodigo = std::get<1>(GetParam());
    JanelaSinais j;
    ASSERT_TRUE(j.ok);
    caso.Preparar(j);
    int chamadas = 0;
    const QMetaObject::Connection ligacao = caso.Ligar(j, [&chamadas] {
        ++chamadas;
        throw Exception("Handler failed");
    });
    Disparar(doCodigo, [&] { caso.Disparar(j); });
    // Running pending events first means a box posted late by the failure would be counted here as
    // a second one.
    QCoreApplication::processEvents();
    // The signal called the handler exactly once: neither the failure nor the protection made it
    // fire again.
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(Caixas, std::vector<QString>{QStringLiteral("Handler failed.")});
    // The connection is cut first so Conferir's own edits cannot reach the throwing handler; the
    // last size check shows they add no box.
    QObject::disconnect(ligacao);
    caso.Conferir(j);
    EXPECT_EQ(Caixas.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, PlatformSignals,
                         ::testing::Combine(::testing::ValuesIn(CasosSinal), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<PlatformSignals::ParamType>& info) {
                             // Test names join the case's Nome with FromCode or ByTheUser.
                             return std::string(std::get<0>(info.param).Nome) +
                                    (std::get<1>(info.param) ? "FromCode" : "ByTheUser");
                         });

namespace {

// A window of each kind of callback that runs the program's code from Qt.
struct JanelaRetornos {
    // The up-down is held to 2..100, starts at 5 and is tied to the line edit, so one arrow click
    // shows 6 or 4 there.
    JanelaRetornos()
    {
        Form.setObjectName(QStringLiteral("frmRetornos"));
        auto* layout = new QVBoxLayout(&Form);
        Edt = new QLineEdit(&Form);
        Edt->setObjectName(QStringLiteral("edtnG"));
        Seta = new TUpDown(&Form);
        Seta->setObjectName(QStringLiteral("UpDown1"));
        Seta->SetMin(2);
        Seta->SetMax(100);
        Seta->SetAssociate(Edt);
        Seta->SetPosition(5);
        Btn = new QPushButton(QStringLiteral("Ok"), &Form);
        Btn->setObjectName(QStringLiteral("btnOk"));
        Acao = new QAction(QStringLiteral("Novo"), &Form);
        Acao->setObjectName(QStringLiteral("actNovo"));
        // The action belongs to the form, which is also the context of its Protected connection in
        // the Triggered case.
        Form.addAction(Acao);
        layout->addWidget(Edt);
        layout->addWidget(Seta);
        layout->addWidget(Btn);
    }

    // Showing is kept apart from the constructor so OnClose's check can show the window again
    // after the close.
    bool Mostrar()
    {
        Form.show();
        QApplication::setActiveWindow(&Form);
        return QTest::qWaitForWindowActive(&Form);
    }

    // The form is built with no parent, under the same object name the constructor sets.
    TForm Form{nullptr, QStringLiteral("frmRetornos")};
    QLineEdit* Edt;
    TUpDown* Seta;
    QPushButton* Btn;
    QAction* Acao;
};

// One callback case. Form and up-down callbacks are set on their members directly; the button and
// the action are connected through Protected.
struct CasoRetorno {
    const char* Nome;
    // Sets the throwing callback the way the program sets that kind.
    std::function<void(JanelaRetornos&, const std::function<void()>&)> Ligar;
    std::function<void(JanelaRetornos&)> Disparar;
    // The window works on after the failed callback.
    std::function<void(JanelaRetornos&)> Conferir;
};

const CasoRetorno CasosRetorno[] = {
    {"OnClose",
     [](JanelaRetornos& j, const std::function<void()>& f) { j.Form.OnClose = [f](TForm::TCloseAction&) { f(); }; },
     [](JanelaRetornos& j) { j.Form.close(); },
     [](JanelaRetornos& j) {
         // The close went on as its action said: the window hid, and shows again.
         EXPECT_FALSE(j.Form.isVisible());
         // OnClose is cleared before showing again, so no later close reaches the throwing
         // callback.
         j.Form.OnClose = nullptr;
         EXPECT_TRUE(j.Mostrar());
     }},
    {"OnShow",
     [](JanelaRetornos& j, const std::function<void()>& f) {
         // The form is hidden first so Disparar's show is a real show and calls OnShow.
         j.Form.hide();
         j.Form.OnShow = f;
     },
     [](JanelaRetornos& j) { j.Form.show(); },
     [](JanelaRetornos& j) {
         EXPECT_TRUE(j.Form.isVisible());
         j.Form.OnShow = nullptr;
         // With OnShow cleared, the window works on: an up click moves the position from 5 to 6.
         QTest::mouseClick(j.Seta->UpButton(), Qt::LeftButton);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("6"));
     }},
    {"OnChangingExByTheArrow",
     [](JanelaRetornos& j, const std::function<void()>& f) {
         j.Seta->OnChangingEx = [f](QObject*, bool&, qint16, TUpDownDirection) { f(); };
     },
     [](JanelaRetornos& j) { QTest::mouseClick(j.Seta->UpButton(), Qt::LeftButton); },
     [](JanelaRetornos& j) {
         // The failed OnChangingEx left the position at 5; once the callback is cleared, a down
         // click gives 4.
         EXPECT_EQ(j.Edt->text(), QStringLiteral("5"));
         j.Seta->OnChangingEx = nullptr;
         QTest::mouseClick(j.Seta->DownButton(), Qt::LeftButton);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("4"));
     }},
    {"OnChangingExByTheKey",
     [](JanelaRetornos& j, const std::function<void()>& f) {
         // The Up key in the tied edit goes through the same OnChangingEx as the arrow, so the
         // edit gets the focus first.
         j.Edt->setFocus(Qt::TabFocusReason);
         j.Seta->OnChangingEx = [f](QObject*, bool&, qint16, TUpDownDirection) { f(); };
     },
     [](JanelaRetornos& j) { QTest::keyClick(j.Edt, Qt::Key_Up); },
     [](JanelaRetornos& j) {
         EXPECT_EQ(j.Edt->text(), QStringLiteral("5"));
         j.Seta->OnChangingEx = nullptr;
         QTest::keyClick(j.Edt, Qt::Key_Up);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("6"));
     }},
    {"Clicked",
     [](JanelaRetornos& j, const std::function<void()>& f) {
         QObject::connect(j.Btn, &QPushButton::clicked, &j.Form, Protected(f));
     },
     [](JanelaRetornos& j) { QTest::mouseClick(j.Btn, Qt::LeftButton); },
     [](JanelaRetornos& j) {
         // The button must not be left pressed after its handler threw on the click's release.
         EXPECT_FALSE(j.Btn->isDown());
         QTest::mouseClick(j.Seta->UpButton(), Qt::LeftButton);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("6"));
     }},
    {"Triggered",
     [](JanelaRetornos& j, const std::function<void()>& f) {
         QObject::connect(j.Acao, &QAction::triggered, &j.Form, Protected(f));
     },
     [](JanelaRetornos& j) { j.Acao->trigger(); },
     [](JanelaRetornos& j) {
         // The action stays enabled after its handler failed, and the up-down still moves.
         EXPECT_TRUE(j.Acao->isEnabled());
         QTest::mouseClick(j.Seta->UpButton(), Qt::LeftButton);
         EXPECT_EQ(j.Edt->text(), QStringLiteral("6"));
     }},
};

void PrintTo(const CasoRetorno& caso, std::ostream* os)
{
    *os << caso.Nome;
}

class EveryCallback : public ::testing::TestWithParam<std::tuple<CasoRetorno, bool>> {
protected:
    void SetUp() override
    {
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Caixas.push_back(r.Text); });
    }
    std::vector<QString> Caixas;
};

} // namespace

// Every callback from Qt runs under the one protected call: its error shows once, the
// step that called it from code stops there, and the window works on.
TEST_P(EveryCallback, AThrowingCallbackShowsItsErrorOnceAndTheWindowWorksOn)
{
    const CasoRetorno& caso = std::get<0>(GetParam());
    const bool doCodigo = std::get<1>(GetParam());
    JanelaRetornos j;
    ASSERT_TRUE(j.Mostrar());
    int chamadas = 0;
    caso.Ligar(j, [&chamadas] {
        ++chamadas;
        throw Exception("Handler failed");
    });
    // The same Disparar as the signal suite: from code, the failed callback must stop the calling
    // step.
    Disparar(doCodigo, [&] { caso.Disparar(j); });
    QCoreApplication::processEvents();
    EXPECT_EQ(chamadas, 1);
    // One box, with the stop added, whichever kind of callback failed.
    EXPECT_EQ(Caixas, std::vector<QString>{QStringLiteral("Handler failed.")});
    caso.Conferir(j);
    EXPECT_EQ(Caixas.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EveryCallback,
                         ::testing::Combine(::testing::ValuesIn(CasosRetorno), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<EveryCallback::ParamType>& info) {
                             // Test names join the case's Nome with FromCode or ByTheUser.
                             return std::string(std::get<0>(info.param).Nome) +
                                    (std::get<1>(info.param) ? "FromCode" : "ByTheUser");
                         });
// Enter, from the main keys or the keypad, presses the focused push button of any
// window, also one that is no dialog's default (Space still does too); with Ctrl, Alt,
// Shift or Meta held it presses nothing.
TEST(ApplicationKeys, EnterOrKeypadEnterPressesTheFocusedPushButton)
{
    // Each row gives a key, its modifiers and the number of presses expected: Return, Enter with
    // or without the keypad flag, and Space press once; any added Ctrl, Alt, Shift or Meta gives
    // none.
    const struct {
        Qt::Key Tecla;
        Qt::KeyboardModifiers Modificadores;
        int Cliques;
    } casos[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Enter, Qt::NoModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},
        {Qt::Key_Return, Qt::ControlModifier, 0},
        {Qt::Key_Return, Qt::AltModifier, 0},
        {Qt::Key_Return, Qt::ShiftModifier, 0},
        {Qt::Key_Return, Qt::MetaModifier, 0},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, 0},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, 0},
    };
    // As every window that holds a push button does.
    UseButtonRules();
    // A plain widget, not a dialog, so no default-button handling can be what presses the button.
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* botao = new QPushButton(QStringLiteral("Ok"), &janela);
    botao->setObjectName(QStringLiteral("btnOk"));
    auto* outro = new QPushButton(QStringLiteral("Outro"), &janela);
    layout->addWidget(botao);
    layout->addWidget(outro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The button is not auto-default, so any press on Enter comes from UseButtonRules.
    ASSERT_FALSE(botao->autoDefault());
    int cliques = 0, outros = 0;
    QObject::connect(botao, &QPushButton::clicked, [&cliques] { ++cliques; });
    QObject::connect(outro, &QPushButton::clicked, [&outros] { ++outros; });
    for (const auto& c : casos) {
        // Failures are tagged with the key and the modifiers as an integer.
        SCOPED_TRACE(::testing::Message() << "key " << c.Tecla << ", modifiers " << c.Modificadores.toInt());
        cliques = 0;
        // The focus is set again each round so every key goes to botao as the focused button.
        botao->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(botao->hasFocus());
        QTest::keyClick(botao, c.Tecla, c.Modificadores);
        EXPECT_EQ(cliques, c.Cliques);
        // outros is never reset, so a stray press of the other button in any round fails every
        // later check.
        EXPECT_EQ(outros, 0) << "a button without the focus was pressed";
    }
}

// A test waiting for a modal window that never comes fails within seconds: the window that
// came in its place is closed, so the command returns, instead of the run hanging until
// its time runs out.
TEST(ModalWindows, AModalWindowThatNeverComesFailsTheTestWithinSeconds)
{
    // The timer bounds the whole wait; the test allows up to 30000 ms.
    QElapsedTimer tempo;
    tempo.start();
    bool voltou = false;
    bool visto = true;
    // ComModal waits for a QFileDialog, but a plain modal QDialog comes instead. The test expects
    // a nonfatal failure with this message, a false result, and the wrong dialog closed.
    EXPECT_NONFATAL_FAILURE(visto = ComModal<QFileDialog>(
                                [&] {
                                    QDialog outra;
                                    outra.setModal(true);
                                    // exec blocks until the wrong dialog is closed; voltou shows
                                    // the command returned.
                                    outra.exec();
                                    voltou = true;
                                },
                                [](QFileDialog*) {}),
                            "no QFileDialog came up");
    EXPECT_FALSE(visto);
    EXPECT_TRUE(voltou);
    // No modal widget is left open after the failed wait.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_LT(tempo.elapsed(), 30000);
}
