// The numeric input field on a real window: typing, focus, values set from code,
// limits, paste and the error on leaving an unreadable text.
#include "Application.h"
#include "CurrencyEdit.h"
#include "Errors.h"
#include "Ganchos.h"
#include "LocaleGuard.h"
#include "NumberParser.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A small window: the field under test, a second numeric field after it in the tab
// order, and a button.
class Janela {
public:
    Janela()
    {
        Form = std::make_unique<QWidget>();
        Form->setObjectName(QStringLiteral("frmTeste"));
        auto* layout = new QVBoxLayout(Form.get());
        auto* edt = new TCurrencyEdit(Form.get());
        edt->setObjectName(QStringLiteral("edtValor"));
        auto* outro = new TCurrencyEdit(Form.get());
        outro->setObjectName(QStringLiteral("edtOutro"));
        auto* btn = new QPushButton(QStringLiteral("Ok"), Form.get());
        btn->setObjectName(QStringLiteral("btnOk"));
        layout->addWidget(edt);
        layout->addWidget(outro);
        layout->addWidget(btn);

        CatchBeeps([this]() { ++Bipes; });
        CatchMessageBoxes([this](const TMessageBoxRequest& r) {
            Mensagens.push_back(r.Text);
            if (AoMostrarMensagem)
                AoMostrarMensagem();
        });
        QObject::connect(Edt(), &TCurrencyEdit::Change, [this]() { ++Mudancas; });
        QObject::connect(Outro(), &TCurrencyEdit::Change, [this]() { ++MudancasOutro; });
        QObject::connect(Btn(), &QPushButton::clicked, [this]() { ++Cliques; });

        Form->show();
        QApplication::setActiveWindow(Form.get());
        ok = QTest::qWaitForWindowActive(Form.get());
        // The window hands its first field the focus; start from the button instead.
        Btn()->setFocus(Qt::OtherFocusReason);
        ok = ok && Btn()->hasFocus();
    }
    ~Janela()
    {
        CatchBeeps({});
        CatchMessageBoxes({});
    }
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    TCurrencyEdit* Edt() const { return Form->findChild<TCurrencyEdit*>(QStringLiteral("edtValor")); }
    TCurrencyEdit* Outro() const { return Form->findChild<TCurrencyEdit*>(QStringLiteral("edtOutro")); }
    QPushButton* Btn() const { return Form->findChild<QPushButton*>(QStringLiteral("btnOk")); }

    // Into the field the way the user tabs into it.
    void Entrar()
    {
        Edt()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void Sair()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void Zerar() { Bipes = Mudancas = MudancasOutro = 0; }

    std::unique_ptr<QWidget> Form;
    bool ok = false;
    int Bipes = 0;
    int Mudancas = 0;
    int MudancasOutro = 0;
    int Cliques = 0; // of btnOk
    std::vector<QString> Mensagens;
    std::function<void()> AoMostrarMensagem;
};

bool AlinhadoADireita(const QLineEdit* e)
{
    return (e->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
}

struct CasoDigitacao {
    QLocale::Language Lingua;
    QLocale::Country Pais;
    const char* Teclas;
    const char* Texto; // the editable text afterwards
    double Valor;
    int Bipes;
    int Mudancas;
    const char* Exibido; // shown after Tab
};

constexpr auto PT = QLocale::Portuguese;
constexpr auto BR = QLocale::Brazil;
constexpr auto EN = QLocale::English;
constexpr auto US = QLocale::UnitedStates;

const CasoDigitacao CasosDigitacao[] = {
    {PT, BR, "200", "200", 200, 0, 3, "200,00"},
    {PT, BR, "1.000", "1.000", 1000, 0, 5, "1.000,00"}, // '.' is the thousands separator
    {PT, BR, "1.5", "1.5", 15, 0, 3, "15,00"},
    {PT, BR, "3,7", "3,7", 3.7, 0, 3, "3,70"},
    {PT, BR, "1,234", "1,23", 1.23, 1, 4, "1,23"}, // a third decimal is refused
    {PT, BR, "1.234,567", "1.234,56", 1234.56, 1, 8, "1.234,56"},
    {PT, BR, "-12,5", "-12,5", -12.5, 0, 5, "-12,50"},
    {PT, BR, "-", "-", 0, 0, 1, "0,00"},
    {PT, BR, "+5", "+5", 5, 0, 2, "5,00"},
    {PT, BR, ",5", ",5", 0.5, 0, 2, "0,50"},
    {PT, BR, "1,", "1,", 1, 0, 2, "1,00"},
    {PT, BR, "1e3", "1e3", 1000, 0, 3, "1.000,00"},
    {PT, BR, "2E-2", "2E-2", 0.02, 0, 4, "0,02"},
    {PT, BR, "1e+2", "1e+2", 100, 0, 4, "100,00"},
    {PT, BR, "1,5e1", "1,5e1", 15, 0, 5, "15,00"},
    {PT, BR, "1e5,2", "1e52", 1e52, 1, 4, nullptr}, // no separator in the exponent
    {PT, BR, "abc", "", 0, 3, 0, "0,00"},
    {PT, BR, "1a2", "12", 12, 1, 2, "12,00"},
    {PT, BR, "--1", "-1", -1, 1, 2, "-1,00"},
    {PT, BR, "12-", "12", 12, 1, 2, "12,00"},
    {PT, BR, "1,2,3", "1,23", 1.23, 1, 4, "1,23"}, // one decimal separator only
    {PT, BR, "e5", "5", 5, 1, 1, "5,00"},          // no exponent without digits
    {PT, BR, "1ee", "1e", 0, 1, 2, nullptr},       // unreadable: reads the lower limit
    {PT, BR, "1 2", "12", 12, 1, 2, "12,00"},
    {EN, US, "1,000", "1,000", 1000, 0, 5, "1,000.00"}, // ',' is the thousands separator
    {EN, US, "1.5", "1.5", 1.5, 0, 3, "1.50"},
    {EN, US, "3,7", "3,7", 37, 0, 3, "37.00"},
    {EN, US, "1.234", "1.23", 1.23, 1, 4, "1.23"},
    {EN, US, "-0.5e1", "-0.5e1", -5, 0, 6, "-5.00"},
};

} // namespace

TEST(CurrencyEditTyping, KeysGiveTextValueBeepsAndChanges)
{
    for (const CasoDigitacao& caso : CasosDigitacao) {
        SCOPED_TRACE(std::string(caso.Teclas) + " under " + QLocale(caso.Lingua, caso.Pais).name().toStdString());
        LocaleGuard local(QLocale(caso.Lingua, caso.Pais));
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        ASSERT_TRUE(j.Edt()->hasFocus());
        EXPECT_EQ(j.Edt()->text(), QString());
        QTest::keyClicks(j.Edt(), QString::fromLatin1(caso.Teclas));
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(caso.Texto));
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), caso.Valor);
        EXPECT_EQ(j.Bipes, caso.Bipes);
        EXPECT_EQ(j.Mudancas, caso.Mudancas);
        if (caso.Exibido) {
            j.Sair();
            EXPECT_TRUE(j.Outro()->hasFocus());
            EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(caso.Exibido));
            EXPECT_TRUE(AlinhadoADireita(j.Edt()));
            EXPECT_EQ(j.Mudancas, caso.Mudancas) << "rebuilding the text on exit fires no Change";
            EXPECT_TRUE(j.Mensagens.empty());
        }
    }
}

TEST(CurrencyEditTyping, PeriodAndCommaTypeTheDecimalSeparatorWhereNeitherGroups)
{
    // French groups with a narrow no-break space: both keys give the decimal comma.
    LocaleGuard local(QLocale(QLocale::French, QLocale::France));
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1.5"));
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 1.5);
    QTest::keyClick(j.Edt(), Qt::Key_Comma);
    EXPECT_EQ(j.Bipes, 1);
}

TEST(CurrencyEditTyping, TypingIntoASelectionChecksTheResultingText)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(12.34);
    j.Entrar(); // a Tab entry selects the whole text
    EXPECT_EQ(j.Edt()->selectedText(), QStringLiteral("12,34"));
    j.Zerar();
    QTest::keyClick(j.Edt(), Qt::Key_7);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("7"));
    // "7,12" with the cursor at the end: a third decimal digit before the end is refused too.
    QTest::keyClicks(j.Edt(), QStringLiteral(",12"));
    j.Edt()->setCursorPosition(2);
    QTest::keyClick(j.Edt(), Qt::Key_5);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("7,12"));
    EXPECT_EQ(j.Bipes, 1);
    // Backspace is never filtered, even when it leaves an unreadable text.
    j.Edt()->setText(QStringLiteral("1e5"));
    j.Edt()->setCursorPosition(1);
    QTest::keyClick(j.Edt(), Qt::Key_Backspace);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("e5"));
    EXPECT_EQ(j.Bipes, 1);
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 0);
}

// Ctrl+Alt is AltGr, which types a character under the typing rules; with Meta as well,
// or with Alt or Meta alone, a key is a shortcut and types nothing.
TEST(CurrencyEditTyping, AltGrTypesUnderTheRulesOtherModifiersTypeNothing)
{
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    const struct {
        Qt::Key Tecla;
        Qt::KeyboardModifiers Modificadores;
        const char* Texto;
        int Bipes;
    } casos[] = {
        {Qt::Key_5, altGr, "15", 0},
        {Qt::Key_X, altGr, "1", 1},
        {Qt::Key_5, altGr | Qt::MetaModifier, "1", 0},
        {Qt::Key_X, altGr | Qt::MetaModifier, "1", 0},
        {Qt::Key_5, Qt::AltModifier, "1", 0},
        {Qt::Key_5, Qt::MetaModifier, "1", 0},
        {Qt::Key_X, Qt::MetaModifier | Qt::ShiftModifier, "1", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "key " << c.Tecla << ", modifiers " << c.Modificadores.toInt());
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        QTest::keyClick(j.Edt(), Qt::Key_1);
        j.Zerar();
        QTest::keyClick(j.Edt(), c.Tecla, c.Modificadores);
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(c.Texto));
        EXPECT_EQ(j.Bipes, c.Bipes);
    }
}

TEST(CurrencyEditFocus, UnfocusedShowsTheDisplayFormatFocusedTheEditableText)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(AlinhadoADireita(j.Edt()));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 0);
    j.Entrar();
    EXPECT_EQ(j.Edt()->text(), QString());
    EXPECT_FALSE(AlinhadoADireita(j.Edt()));
    j.Sair();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("0,00"));

    j.Edt()->SetValue(1234.5);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(j.Edt()->EditText(), QStringLiteral("1234,5"));
    j.Entrar();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1234,5"));
    j.Sair();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(j.Mudancas, 1) << "focus changes fire no Change";

    // Deleting all the text reads 0 and leaves "0,00".
    j.Entrar();
    QTest::keyClick(j.Edt(), Qt::Key_Backspace);
    EXPECT_EQ(j.Edt()->text(), QString());
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 0);
    EXPECT_EQ(j.Mudancas, 2);
    j.Sair();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("0,00"));

    // The exit rebuilds the editable text from the number: "1.000" comes back as "1000".
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1.000"));
    j.Sair();
    j.Zerar();
    j.Entrar();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1000"));
    EXPECT_EQ(j.Mudancas, 0);
}

TEST(CurrencyEditFocus, AnotherWindowTakingTheFocusKeepsTheEditableText)
{
    for (const bool comCampo : {false, true}) {
        SCOPED_TRACE(comCampo ? "a window whose field takes the focus" : "a window with nothing to focus");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
        QWidget outra;
        if (comCampo)
            (new QLineEdit(&outra))->setFocus(Qt::OtherFocusReason);
        outra.show();
        QApplication::setActiveWindow(&outra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        QCoreApplication::processEvents();
        EXPECT_EQ(j.Edt()->text(), QStringLiteral("1e"));
        EXPECT_TRUE(j.Mensagens.empty());
        outra.hide();
        QApplication::setActiveWindow(j.Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.Form.get()));
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Edt()->hasFocus());
        EXPECT_EQ(j.Edt()->text(), QStringLiteral("1e"));
        EXPECT_TRUE(j.Mensagens.empty());
        EXPECT_EQ(j.Mudancas, 2);
    }
}

TEST(CurrencyEditValue, SettingRoundsTheTextAndFiresChangeInsideOnlyWhenItDiffers)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    double lidoNoEvento = -1;
    QObject::connect(j.Edt(), &TCurrencyEdit::Change, [&]() { lidoNoEvento = j.Edt()->Value(); });

    j.Edt()->SetValue(123.456);
    EXPECT_EQ(j.Mudancas, 1);
    EXPECT_DOUBLE_EQ(lidoNoEvento, 123.46) << "the handler runs inside the setting and reads the new text";
    EXPECT_EQ(j.Edt()->EditText(), QStringLiteral("123,46"));
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("123,46"));

    j.Edt()->SetValue(123.4649); // same two-decimal text
    EXPECT_EQ(j.Mudancas, 1);
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 123.46);

    j.Edt()->SetValue(0);
    EXPECT_EQ(j.Mudancas, 2);
    EXPECT_EQ(j.Edt()->EditText(), QString());
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("0,00"));

    // While focused the editable text is rewritten in place.
    j.Entrar();
    j.Edt()->SetValue(-7.5);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("-7,5"));
    EXPECT_EQ(j.Mudancas, 3);
    j.Edt()->SetValue(-7.5);
    EXPECT_EQ(j.Mudancas, 3);
    j.Sair();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("-7,50"));

    j.Edt()->SetValue(1e20);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("100.000.000.000.000.000.000,00"));
}

TEST(CurrencyEditValue, NeverHoldsOrShowsAnInfinityOrANaN)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(5);
    j.Zerar();
    EXPECT_THROW(j.Edt()->SetValue(std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(j.Edt()->SetValue(-std::numeric_limits<double>::infinity()), EOverflow);
    EXPECT_THROW(j.Edt()->SetValue(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(j.Edt()->SetMinValue(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("5,00"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 5);
    EXPECT_EQ(j.Mudancas, 0);

    // A typed number beyond the range of a double: reading it overflows, and leaving
    // the field shows that error and keeps the focus.
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1e400"));
    EXPECT_EQ(j.Bipes, 0);
    EXPECT_THROW(j.Edt()->Value(), EOverflow);
    j.Sair();
    ASSERT_EQ(j.Mensagens.size(), 1u);
    EXPECT_EQ(j.Mensagens[0], QStringLiteral("Floating point overflow."));
    EXPECT_TRUE(j.Edt()->hasFocus());
    EXPECT_FALSE(j.Edt()->text().contains(QLatin1String("inf"), Qt::CaseInsensitive));
    // A number below the smallest double reads zero.
    j.Edt()->selectAll();
    QTest::keyClicks(j.Edt(), QStringLiteral("1e-400"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 0);
    j.Sair();
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("0,00"));
}

TEST(CurrencyEditExit, UnreadableTextShowsTheConversionErrorOnceAndKeepsTheFocus)
{
    for (const char* texto : {"1e", ",", "1e-", "+", "-,"}) {
        SCOPED_TRACE(texto);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        QTest::keyClicks(j.Edt(), QString::fromLatin1(texto));
        ASSERT_EQ(j.Edt()->text(), QString::fromLatin1(texto));
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), 0) << "unreadable text reads the lower limit";
        const int mudancas = j.Mudancas;
        j.Sair();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
        ASSERT_EQ(j.Mensagens.size(), 1u);
        EXPECT_EQ(j.Mensagens[0],
                  QStringLiteral("'%1' is not a valid floating point value.").arg(QString::fromLatin1(texto)));
        EXPECT_TRUE(j.Edt()->hasFocus());
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(texto));
        EXPECT_EQ(j.Edt()->selectedText(), QString::fromLatin1(texto));
        EXPECT_FALSE(j.Outro()->hasFocus());
        EXPECT_EQ(j.Outro()->text(), QStringLiteral("0,00")) << "the field passed through shows its display again";
        EXPECT_EQ(j.Mudancas, mudancas);
        EXPECT_EQ(j.MudancasOutro, 0);

        // The selected text is replaced by the next key; then the field can be left.
        QTest::keyClick(j.Edt(), Qt::Key_4);
        j.Sair();
        QCoreApplication::processEvents(); // what leaving posted has run
        EXPECT_EQ(j.Mensagens.size(), 1u);
        EXPECT_TRUE(j.Outro()->hasFocus());
        EXPECT_EQ(j.Edt()->text(), QStringLiteral("4,00"));
    }
}

TEST(CurrencyEditExit, ABoxThatTakesTheFocusDoesNotLoop)
{
    // A real message box activates its own window and gives the focus back on closing.
    Janela j;
    ASSERT_TRUE(j.ok);
    QWidget caixa;
    j.AoMostrarMensagem = [&]() {
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        QCoreApplication::processEvents();
        caixa.hide();
        QApplication::setActiveWindow(j.Form.get());
        QCoreApplication::processEvents();
    };
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
    QTest::keyClick(j.Edt(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
    QCoreApplication::processEvents(); // a box the first one brought back would show now
    EXPECT_EQ(j.Mensagens.size(), 1u);
    EXPECT_TRUE(j.Edt()->hasFocus());
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("1e"));

    // Two focus moves before the field gets to take the focus back: still one box.
    QTest::keyClick(j.Edt(), Qt::Key_Tab);
    QTest::keyClick(j.Outro(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.Mensagens.size() > 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(j.Mensagens.size(), 2u);
    EXPECT_TRUE(j.Edt()->hasFocus());
    EXPECT_EQ(j.Outro()->text(), QStringLiteral("0,00"));
}

TEST(CurrencyEditExit, ClickingAButtonWithUnreadableTextDoesNotClickIt)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    int cliques = 0;
    QObject::connect(j.Btn(), &QPushButton::clicked, [&]() { ++cliques; });
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
    const QPoint centro = j.Btn()->rect().center();
    QTest::mousePress(j.Btn(), Qt::LeftButton, {}, centro);
    QCoreApplication::processEvents();
    QTest::mouseRelease(j.Btn(), Qt::LeftButton, {}, centro);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.Mensagens.size(), 1u);
    EXPECT_TRUE(j.Edt()->hasFocus());
    EXPECT_EQ(cliques, 0);
}

// A mouse click on any push or tool button of the window, while the field holds a text
// that does not read, acts as leaving the field would: the error once, the focus and
// the selection stay in the field, and the button does not act.
TEST(CurrencyEditExit, ClickOnAnyButtonWithUnreadableTextShowsTheErrorAndDoesNotAct)
{
    const struct {
        const char* Texto;
        const char* Mensagem;
    } textos[] = {
        {"1e", "'1e' is not a valid floating point value."},
        {"1e999", "Floating point overflow."},
    };
    for (const auto& t : textos) {
        for (const bool ferramenta : {false, true}) {
            for (const bool duplo : {false, true}) {
                SCOPED_TRACE(std::string(t.Texto) + (ferramenta ? " tool button" : " push button") +
                             (duplo ? " double click" : " click"));
                Janela j;
                ASSERT_TRUE(j.ok);
                auto* botaoFerramenta = new QToolButton(j.Form.get());
                botaoFerramenta->setFocusPolicy(Qt::NoFocus); // as on a tool bar
                botaoFerramenta->show();
                QAbstractButton* botao = ferramenta ? static_cast<QAbstractButton*>(botaoFerramenta) : j.Btn();
                int cliques = 0;
                QObject::connect(botao, &QAbstractButton::clicked, [&]() { ++cliques; });
                j.Entrar();
                QTest::keyClicks(j.Edt(), QString::fromLatin1(t.Texto));
                j.Mensagens.clear();
                if (duplo)
                    QTest::mouseDClick(botao, Qt::LeftButton);
                else
                    QTest::mouseClick(botao, Qt::LeftButton);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
                QCoreApplication::processEvents();
                ASSERT_EQ(j.Mensagens.size(), 1u);
                EXPECT_EQ(j.Mensagens[0], QString::fromLatin1(t.Mensagem));
                EXPECT_EQ(cliques, 0);
                EXPECT_TRUE(j.Edt()->hasFocus());
                EXPECT_EQ(j.Edt()->selectedText(), QString::fromLatin1(t.Texto));

                // Readable again, the next click acts.
                QTest::keyClick(j.Edt(), Qt::Key_7);
                QTest::mouseClick(botao, Qt::LeftButton);
                EXPECT_EQ(cliques, 1);
                EXPECT_EQ(j.Mensagens.size(), 1u);
            }
        }
    }
}

// Once a click has been held back, the error is on its way: further clicks, before it
// shows or while its box shows, are held back too, and the error shows once.
TEST(CurrencyEditExit, ClicksWhileTheErrorIsOnItsWayAreHeldBackWithoutASecondError)
{
    for (const bool naCaixa : {false, true}) {
        SCOPED_TRACE(naCaixa ? "while the box shows" : "before the box shows");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.AoMostrarMensagem = [&]() {
            if (naCaixa)
                QTest::mouseClick(j.Btn(), Qt::LeftButton);
        };
        j.Entrar();
        QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
        QTest::mouseClick(j.Btn(), Qt::LeftButton); // the error waits for the event loop
        if (!naCaixa)
            QTest::mouseClick(j.Btn(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
        QCoreApplication::processEvents(); // a second error would show now
        EXPECT_EQ(j.Mensagens.size(), 1u);
        EXPECT_EQ(j.Cliques, 0);
        EXPECT_TRUE(j.Edt()->hasFocus());
    }
}

// A number set from code while the error is on its way reads: no error shows, and the
// field stays as the focus has it, editable where the focus stayed, showing its display
// where the focus went on.
TEST(CurrencyEditExit, ANumberSetWhileTheErrorIsOnItsWayTakesItsPlace)
{
    for (const bool ficou : {true, false}) {
        SCOPED_TRACE(ficou ? "the focus stayed" : "the focus went on");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
        if (ficou)
            QTest::mouseClick(j.Btn(), Qt::LeftButton); // held back; the error waits
        else
            QTest::keyClick(j.Edt(), Qt::Key_Tab); // the error waits for the event loop
        j.Edt()->SetValue(5);
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Mensagens.empty());
        EXPECT_EQ(j.Edt()->hasFocus(), ficou);
        EXPECT_EQ(j.Edt()->text(), ficou ? QStringLiteral("5") : QStringLiteral("5,00"));
        EXPECT_EQ(AlinhadoADireita(j.Edt()), !ficou);
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), 5);
    }
}

// A field that is its window's focus while the window is not active has not taken the
// focus yet: it holds no click on that window's buttons back.
TEST(CurrencyEditExit, AFieldThatHasNotTakenTheFocusHoldsNoClickBack)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    j.Edt()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(j.Form->focusWidget(), j.Edt());
    ASSERT_EQ(j.Edt()->text(), QStringLiteral("0,00"));
    QTest::mouseClick(j.Btn(), Qt::LeftButton);
    EXPECT_EQ(j.Cliques, 1);
}

// A read-only field holds no click back, also with a text that does not read.
TEST(CurrencyEditExit, AReadOnlyFieldLetsEveryClickThrough)
{
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "read-only from the start" : "read-only while the error is on its way");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->setReadOnly(antes);
        j.Entrar();
        j.Edt()->setText(QStringLiteral("1e"));
        if (!antes) {
            QTest::mouseClick(j.Btn(), Qt::LeftButton); // held back; the error waits
            ASSERT_EQ(j.Cliques, 0);
            j.Edt()->setReadOnly(true);
        }
        QTest::mouseClick(j.Btn(), Qt::LeftButton);
        EXPECT_EQ(j.Cliques, 1);
    }
}

// A text that reads, also an empty one or a lone sign, lets the click through.
TEST(CurrencyEditExit, ReadableTextLetsTheClickThrough)
{
    for (const char* texto : {"12", "", "-", "1e3"}) {
        SCOPED_TRACE(texto);
        Janela j;
        ASSERT_TRUE(j.ok);
        int cliques = 0;
        QObject::connect(j.Btn(), &QPushButton::clicked, [&]() { ++cliques; });
        j.Entrar();
        QTest::keyClicks(j.Edt(), QString::fromLatin1(texto));
        QTest::mouseClick(j.Btn(), Qt::LeftButton);
        EXPECT_EQ(cliques, 1);
        EXPECT_TRUE(j.Btn()->hasFocus());
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Mensagens.empty());
    }
}

// A field freed while it has the focus, alone or with its window: the focus moves away
// inside the widget's destructor, when only the QWidget part of the field is left, and
// nothing may reach the field then (the sanitizer build reports a call on the
// destroyed field otherwise).
TEST(CurrencyEditFocus, FreeingAFocusedFieldCallsNothingOnIt)
{
    for (const bool soCampo : {true, false}) {
        for (const char* texto : {"5", "1e"}) {
            SCOPED_TRACE(std::string(texto) + (soCampo ? " field" : " window"));
            auto j = std::make_unique<Janela>();
            ASSERT_TRUE(j->ok);
            j->Entrar();
            QTest::keyClicks(j->Edt(), QString::fromLatin1(texto));
            QPointer<TCurrencyEdit> campo = j->Edt();
            ASSERT_EQ(QApplication::focusWidget(), campo.data());
            if (soCampo)
                delete campo.data();
            else
                j->Form.reset();
            EXPECT_TRUE(campo.isNull());
            // A pending error has nothing to show.
            QCoreApplication::processEvents();
            EXPECT_TRUE(j->Mensagens.empty());
        }
    }
}

// Enter in a field presses no button of its window, from the main keys or the keypad
// (the focused button's own Enter is the application's: its test has it).
// A key sent straight to a field that does not have the focus edits its editable text
// all the same.
TEST(CurrencyEditKeys, AKeySentStraightToTheFieldEditsItsEditableText)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(12);
    ASSERT_EQ(j.Edt()->text(), QStringLiteral("12,00"));
    j.Zerar();
    QTest::keyClick(j.Edt(), Qt::Key_5);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("125"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 125);
    EXPECT_EQ(j.Bipes, 0);
    EXPECT_EQ(j.Mudancas, 1);
}

TEST(CurrencyEditKeys, EnterInTheFieldPressesNoButton)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    ASSERT_FALSE(j.Btn()->autoDefault());
    int cliques = 0;
    QObject::connect(j.Btn(), &QPushButton::clicked, [&]() { ++cliques; });
    j.Entrar();
    QTest::keyClick(j.Edt(), Qt::Key_Return);
    QTest::keyClick(j.Edt(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cliques, 0);
    EXPECT_TRUE(j.Edt()->hasFocus());
}

TEST(CurrencyEditLimits, MinimumWithoutMaximumRaisesReadsAndSets)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(100);
    j.Zerar();

    j.Edt()->SetMinValue(150.456);
    EXPECT_EQ(j.Mudancas, 1) << "a new minimum re-applies the value and rewrites the text";
    EXPECT_EQ(j.Edt()->EditText(), QStringLiteral("150,46"));
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("150,46"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 150.46);

    j.Edt()->SetMinValue(120); // the value already satisfies it: same text, no Change
    EXPECT_EQ(j.Mudancas, 1);
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 150.46);
    j.Edt()->SetMinValue(120);
    EXPECT_EQ(j.Mudancas, 1);

    // The text rounds below the minimum: the read is the minimum itself.
    j.Edt()->SetMinValue(200.004);
    EXPECT_EQ(j.Edt()->EditText(), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 200.004);

    j.Edt()->SetValue(10);
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 200.004);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("200,00"));

    // Typed below it, or unreadable, it reads the minimum.
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 200.004);
    QTest::keyClick(j.Edt(), Qt::Key_E);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("5e"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 200.004);
    QTest::keyClicks(j.Edt(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 5000);

    // A minimum of 0 again: no limit at all.
    j.Edt()->SetMinValue(0);
    j.Edt()->SetValue(-5);
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), -5);
}

TEST(CurrencyEditLimits, CountFieldShowsTwoDigitsAndNeverReadsBelowTwo)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    TCurrencyEdit* edt = j.Edt();
    edt->SetDisplayFormat(QStringLiteral("00"));
    edt->SetMinValue(2);
    EXPECT_EQ(edt->text(), QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(edt->Value(), 2);

    struct Caso {
        const char* Teclas;
        double Valor;
        const char* Exibido;
    };
    const Caso casos[] = {
        {"3,7", 3.7, "04"}, {"1", 2, "02"},   {"0", 2, "02"},      {"-3", 2, "02"},
        {"", 2, "02"},      {"12", 12, "12"}, {"123", 123, "123"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.Teclas);
        j.Entrar();
        edt->selectAll();
        QTest::keyClick(edt, Qt::Key_Delete);
        QTest::keyClicks(edt, QString::fromLatin1(caso.Teclas));
        EXPECT_DOUBLE_EQ(edt->Value(), caso.Valor);
        j.Sair();
        EXPECT_EQ(edt->text(), QString::fromLatin1(caso.Exibido));
    }
    EXPECT_TRUE(j.Mensagens.empty());
}

TEST(CurrencyEditLimits, DecimalPlacesBoundTypingAndTheEditableText)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetDecimalPlaces(0);
    j.Edt()->SetValue(3.7);
    EXPECT_EQ(j.Edt()->EditText(), QStringLiteral("4"));
    j.Entrar();
    j.Zerar();
    QTest::keyClicks(j.Edt(), QStringLiteral(",5"));
    EXPECT_EQ(j.Edt()->text(), QStringLiteral(","));
    EXPECT_EQ(j.Bipes, 1);
}

// At most fifteen decimals, and none below zero.
TEST(CurrencyEditLimits, DecimalPlacesStayBetweenNoneAndFifteen)
{
    const struct {
        int Pedidas;
        int Casas;
        const char* Texto; // the editable text of 0.1234567890123456789
    } casos[] = {
        {-3, 0, "0"},
        {0, 0, "0"},
        {15, 15, "0,123456789012346"},
        {16, 15, "0,123456789012346"},
        {40, 15, "0,123456789012346"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Pedidas);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetDecimalPlaces(c.Pedidas);
        EXPECT_EQ(j.Edt()->DecimalPlaces(), c.Casas);
        j.Edt()->SetValue(0.1234567890123456789);
        EXPECT_EQ(j.Edt()->EditText(), QString::fromLatin1(c.Texto));
    }
}

// A limit or a number of decimals changed while the field holds a number too large for
// a double keeps the field's last number, as no error may surface there.
TEST(CurrencyEditLimits, ChangesWhileTheTextOverflowsKeepTheLastNumber)
{
    const struct {
        const char* Nome;
        void (*Mudar)(TCurrencyEdit*);
        const char* Texto; // the editable text afterwards
    } casos[] = {
        {"a lower limit", [](TCurrencyEdit* e) { e->SetMinValue(2); }, "7,25"},
        {"three decimals", [](TCurrencyEdit* e) { e->SetDecimalPlaces(3); }, "7,25"},
        {"one decimal", [](TCurrencyEdit* e) { e->SetDecimalPlaces(1); }, "7,3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetValue(7.25);
        j.Entrar();
        j.Edt()->selectAll();
        QTest::keyClicks(j.Edt(), QStringLiteral("1e400"));
        ASSERT_THROW(j.Edt()->Value(), EOverflow);
        c.Mudar(j.Edt());
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(c.Texto));
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), QLocale().toDouble(QString::fromLatin1(c.Texto)));
        EXPECT_TRUE(j.Mensagens.empty());
    }
}

TEST(CurrencyEditPaste, UnreadablePasteIsUndoneWithABeepOthersAreNotFiltered)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    QClipboard* clipboard = QGuiApplication::clipboard();
    j.Entrar();

    clipboard->setText(QStringLiteral("12,5"));
    QTest::keyClick(j.Edt(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("12,5"));
    EXPECT_EQ(j.Mudancas, 1);
    EXPECT_EQ(j.Bipes, 0);

    for (const char* ruim : {"abc", "1,234", "1e5e"}) {
        SCOPED_TRACE(ruim);
        clipboard->setText(QString::fromLatin1(ruim));
        j.Edt()->setSelection(0, 2);
        QTest::keyClick(j.Edt(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(j.Edt()->text(), QStringLiteral("12,5"));
        EXPECT_EQ(j.Edt()->selectedText(), QStringLiteral("12"));
    }
    EXPECT_EQ(j.Mudancas, 1) << "an undone paste changes nothing";
    EXPECT_EQ(j.Bipes, 3);

    // Cut is not filtered: it may leave a text that does not read.
    j.Edt()->setText(QStringLiteral("1e5"));
    j.Zerar();
    j.Edt()->setSelection(0, 1);
    QTest::keyClick(j.Edt(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("e5"));
    EXPECT_EQ(j.Mudancas, 1);
    EXPECT_EQ(j.Bipes, 0);
}

// A pasted number beyond the range of a double reads, as an overflow: the paste stays,
// without a beep, and leaving the field shows that error and keeps the focus there.
TEST(CurrencyEditPaste, ANumberTooLargeForADoubleStaysAndLeavingShowsTheOverflow)
{
    for (const char* colado : {"1e400", "-2,5e309"}) {
        SCOPED_TRACE(colado);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetValue(5);
        j.Entrar();
        j.Zerar();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(colado));
        QTest::keyClick(j.Edt(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(colado));
        EXPECT_EQ(j.Bipes, 0);
        EXPECT_EQ(j.Mudancas, 1);
        EXPECT_THROW(j.Edt()->Value(), EOverflow);
        j.Sair();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
        EXPECT_EQ(j.Mensagens, std::vector<QString>{QStringLiteral("Floating point overflow.")});
        EXPECT_TRUE(j.Edt()->hasFocus());
    }
}

TEST(CurrencyEditPaste, TheContextMenuPasteIsFilteredToo)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(7);
    j.Entrar();
    j.Zerar();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    bool achou = false;
    QTimer::singleShot(0, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) {
                achou = true;
                a->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), j.Edt()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(j.Edt(), &evento);
    EXPECT_TRUE(achou);
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("7"));
    EXPECT_EQ(j.Bipes, 1);
    EXPECT_EQ(j.Mudancas, 0);
}

TEST(CurrencyEditReadOnly, ShowsValuesSetFromCodeAndIgnoresTyping)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    TCurrencyEdit* edt = j.Edt();
    edt->setReadOnly(true);
    edt->SetValue(17.4550732);
    EXPECT_EQ(edt->text(), QStringLiteral("17,46"));
    EXPECT_DOUBLE_EQ(edt->Value(), 17.46);
    edt->setFocus(Qt::MouseFocusReason);
    j.Zerar();
    QTest::keyClicks(edt, QStringLiteral("9x"));
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::keyClick(edt, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edt, Qt::Key_Backspace);
    EXPECT_EQ(edt->EditText(), QStringLiteral("17,46"));
    EXPECT_EQ(j.Mudancas, 0);
    EXPECT_EQ(j.Bipes, 0);
    edt->SetValue(-3);
    EXPECT_EQ(edt->EditText(), QStringLiteral("-3"));
    EXPECT_EQ(j.Mudancas, 1);
}

namespace {

// A paste is kept with all its decimals as long as the text it leaves reads; only a
// typed key is held to two decimals. A text that does not read is undone with a beep.
struct CasoColagem {
    const char* Nome;
    const char* Inicial; // the field's number before (0: empty editable text)
    const char* Colado;
    const char* Texto; // the editable text afterwards
    double Valor;
    int Bipes;
    int Mudancas;
    const char* Exibido; // shown after leaving the field
};

const CasoColagem CasosColagem[] = {
    {"FiveDecimals", "5", "3,14159", "3,14159", 3.14159, 0, 1, "3,14"},
    {"ThreeDecimalsIntoEmpty", "", "9,999", "9,999", 9.999, 0, 1, "10,00"},
    {"GroupedWithFourDecimals", "", "1.234,5678", "1.234,5678", 1234.5678, 0, 1, "1.234,57"},
    {"LoneMinus", "", "-", "-", 0, 0, 1, "0,00"},
    {"Letter", "", "12x", "", 0, 1, 0, "0,00"},
    {"ExponentWithoutDigits", "5", "1e", "5", 5, 1, 0, "5,00"}, // does not read yet: not kept either
};

void PrintTo(const CasoColagem& caso, std::ostream* os)
{
    *os << caso.Nome;
}

class CurrencyEditColagem : public ::testing::TestWithParam<std::tuple<CasoColagem, bool>> {};

} // namespace

TEST_P(CurrencyEditColagem, KeepsEveryDecimalOfAPasteThatReads)
{
    const CasoColagem& caso = std::get<0>(GetParam());
    const bool menu = std::get<1>(GetParam());
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetValue(QString::fromLatin1(caso.Inicial).toDouble());
    j.Entrar(); // a Tab entry selects the whole text: the paste replaces it
    j.Zerar();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(caso.Colado));
    if (menu) {
        QTimer::singleShot(0, [&]() {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            for (QAction* a : popup->actions())
                if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                    a->trigger();
            popup->close();
        });
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), j.Edt()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(j.Edt(), &evento);
        // The closed menu hands the window its activation back.
        QApplication::setActiveWindow(j.Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.Form.get()));
    } else {
        QTest::keyClick(j.Edt(), Qt::Key_V, Qt::ControlModifier);
    }
    ASSERT_TRUE(j.Edt()->hasFocus());
    EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(caso.Texto));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), caso.Valor) << "reading does not round";
    EXPECT_EQ(j.Bipes, caso.Bipes);
    EXPECT_EQ(j.Mudancas, caso.Mudancas);
    j.Sair();
    EXPECT_TRUE(j.Outro()->hasFocus());
    EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(caso.Exibido));
    EXPECT_TRUE(j.Mensagens.empty());
}

INSTANTIATE_TEST_SUITE_P(CurrencyEditPaste, CurrencyEditColagem,
                         ::testing::Combine(::testing::ValuesIn(CasosColagem), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<CurrencyEditColagem::ParamType>& info) {
                             return std::string(std::get<0>(info.param).Nome) +
                                    (std::get<1>(info.param) ? "FromTheMenu" : "WithTheKey");
                         });

// Text dragged onto a field is not dropped there: it would bypass the typing rules.
TEST(CurrencyEditDrop, TextDroppedOnTheFieldLeavesItAsItWas)
{
    for (const bool focado : {false, true}) {
        SCOPED_TRACE(focado ? "focused" : "unfocused");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetValue(5);
        if (focado)
            j.Entrar();
        const QString antes = j.Edt()->text();
        j.Zerar();
        QMimeData dados;
        dados.setText(QStringLiteral("12"));
        // Through the window, which hands each drag event to the widget under it.
        QWindow* janela = j.Form->windowHandle();
        ASSERT_NE(janela, nullptr);
        const QPoint ponto = j.Edt()->mapTo(j.Form.get(), j.Edt()->rect().center());
        QDragEnterEvent entrada(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(janela, &entrada);
        EXPECT_FALSE(entrada.isAccepted());
        QDragMoveEvent movimento(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(janela, &movimento);
        QDropEvent soltura(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(janela, &soltura);
        EXPECT_FALSE(soltura.isAccepted());
        EXPECT_EQ(j.Edt()->text(), antes);
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), 5);
        EXPECT_EQ(j.Mudancas, 0);
    }
}

// A window that hides while its field holds a text that does not read: the error has
// nothing to come back to and shows nowhere; the field reads its lower limit.
TEST(CurrencyEditFocus, AWindowHidingWithAnUnreadableTextShowsNoError)
{
    for (const bool saiu : {true, false}) {
        SCOPED_TRACE(saiu ? "left, then hidden" : "hidden while focused");
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetMinValue(2);
        j.Entrar();
        QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
        if (saiu)
            QTest::keyClick(j.Edt(), Qt::Key_Tab); // the error waits for the event loop
        j.Form->hide();
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Mensagens.empty());
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), 2);
        if (saiu) {
            EXPECT_EQ(j.Edt()->text(), QStringLiteral("2,00"));
            EXPECT_TRUE(AlinhadoADireita(j.Edt()));
            continue;
        }
        // Shown again, the field still holds the text, and leaving it shows the error.
        j.Form->show();
        QApplication::setActiveWindow(j.Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.Form.get()));
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Mensagens.empty());
        j.Edt()->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(j.Edt()->text(), QStringLiteral("1e"));
        j.Sair();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
        EXPECT_EQ(j.Mensagens, std::vector<QString>{QStringLiteral("'1e' is not a valid floating point value.")});
        EXPECT_TRUE(j.Edt()->hasFocus());
    }
}

// Left with a text that does not read and hidden before the error could show: the field
// takes its lower limit for an unreadable text and keeps its last number for one too
// large for a double.
TEST(CurrencyEditFocus, AWindowHidingBeforeTheErrorTakesTheLimitOrKeepsTheLastNumber)
{
    const struct {
        const char* Texto;
        const char* Exibido;
        double Valor;
    } casos[] = {
        {"1e", "2,00", 2},
        {"1e400", "7,00", 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Texto);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Edt()->SetMinValue(2);
        j.Edt()->SetValue(7);
        j.Entrar();
        j.Edt()->selectAll();
        QTest::keyClicks(j.Edt(), QString::fromLatin1(c.Texto));
        QTest::keyClick(j.Edt(), Qt::Key_Tab); // the error waits for the event loop
        j.Form->hide();
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.Mensagens.empty());
        EXPECT_EQ(j.Edt()->text(), QString::fromLatin1(c.Exibido));
        EXPECT_DOUBLE_EQ(j.Edt()->Value(), c.Valor);
    }
}

// A field disabled before the error of its exit could show: the error has nothing to
// come back to, and the field takes its lower limit.
TEST(CurrencyEditFocus, AFieldDisabledBeforeTheErrorShowsNone)
{
    Janela j;
    ASSERT_TRUE(j.ok);
    j.Edt()->SetMinValue(2);
    j.Entrar();
    QTest::keyClicks(j.Edt(), QStringLiteral("1e"));
    QTest::keyClick(j.Edt(), Qt::Key_Tab); // the error waits for the event loop
    j.Edt()->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(j.Mensagens.empty());
    EXPECT_EQ(j.Edt()->text(), QStringLiteral("2,00"));
    EXPECT_DOUBLE_EQ(j.Edt()->Value(), 2);
}

// The focus left with the window and comes back to it on another widget: the field was
// left all the same, with what leaving it means.
TEST(CurrencyEditFocus, FocusComingBackOnAnotherWidgetLeavesTheField)
{
    for (const char* texto : {"12", "1e"}) {
        SCOPED_TRACE(texto);
        Janela j;
        ASSERT_TRUE(j.ok);
        j.Entrar();
        QTest::keyClicks(j.Edt(), QString::fromLatin1(texto));
        QWidget outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        j.Outro()->setFocus(Qt::OtherFocusReason); // the window's focus, for when it is back
        outra.hide();
        QApplication::setActiveWindow(j.Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.Form.get()));
        QCoreApplication::processEvents();
        if (std::string(texto) == "12") {
            EXPECT_TRUE(j.Outro()->hasFocus());
            EXPECT_EQ(j.Edt()->text(), QStringLiteral("12,00"));
            EXPECT_TRUE(AlinhadoADireita(j.Edt()));
            EXPECT_TRUE(j.Mensagens.empty());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !j.Mensagens.empty(); }));
            QCoreApplication::processEvents();
            EXPECT_EQ(j.Mensagens, std::vector<QString>{QStringLiteral("'1e' is not a valid floating point value.")});
            EXPECT_TRUE(j.Edt()->hasFocus());
            EXPECT_EQ(j.Edt()->selectedText(), QStringLiteral("1e"));
        }
        EXPECT_EQ(j.Mudancas, 2) << "leaving rebuilds the text without a Change";
    }
}

namespace {

// The field's reading of a text on its own, in the Brazilian settings.
TEST(NumberParser, ReadsTheFieldsTexts)
{
    const struct {
        const char* Texto;
        TNumberReading Leitura;
        double Numero;
    } casos[] = {
        {"", TNumberReading::Ok, 0},
        {"-", TNumberReading::Ok, 0},
        {"1.234,5", TNumberReading::Ok, 1234.5},
        {"12.5", TNumberReading::Ok, 125},
        {"-0,25", TNumberReading::Ok, -0.25},
        {"2,5e3", TNumberReading::Ok, 2500},
        {"1e-400", TNumberReading::Ok, 0},
        {"1e400", TNumberReading::Overflow, 0},
        {"1e", TNumberReading::Invalid, 0},
        {"e5", TNumberReading::Invalid, 0},
        {"1,2,3", TNumberReading::Invalid, 0},
        {"12a", TNumberReading::Invalid, 0},
    };
    for (const auto& caso : casos) {
        double numero = -1;
        EXPECT_EQ(ReadNumber(QString::fromLatin1(caso.Texto), numero), caso.Leitura) << caso.Texto;
        if (caso.Leitura == TNumberReading::Ok) {
            EXPECT_DOUBLE_EQ(numero, caso.Numero) << caso.Texto;
        }
    }
}

TEST(NumberParser, TellsWhatTypingCanStillMakeANumberOf)
{
    EXPECT_TRUE(IsNumberPrefix(QStringLiteral("-"), 2));
    EXPECT_TRUE(IsNumberPrefix(QStringLiteral("1,2e-"), 2));
    EXPECT_TRUE(IsNumberPrefix(QStringLiteral("1,25"), 2));
    EXPECT_FALSE(IsNumberPrefix(QStringLiteral("1,255"), 2));
    EXPECT_FALSE(IsNumberPrefix(QStringLiteral("1,5"), 0));
    EXPECT_FALSE(IsNumberPrefix(QStringLiteral("--1"), 2));
}

} // namespace
