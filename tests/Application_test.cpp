#include "Application.h"
#include "Errors.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace {

class DefaultHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](const TMessageBoxRequest& r) { Caixas.push_back(r); });
        TApplication::SetTitle("Projeto Vorlane");
    }
    std::vector<TMessageBoxRequest> Caixas;
};

} // namespace

TEST_F(DefaultHandler, ShowsTheTextWithTheTitleAndTheFullStopRule)
{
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
    QObject::connect(&botao, &QPushButton::clicked, Protected([] { throw EOverflow(); }));

    // A user's click: the handler's error is shown.
    botao.click();
    ASSERT_EQ(Caixas.size(), 1u);

    // From code inside another handler: the calling handler stops, one box in all.
    bool continuou = false;
    RunProtected([&] {
        CallFromCode([&] { botao.click(); });
        continuou = true;
    });
    EXPECT_FALSE(continuou);
    ASSERT_EQ(Caixas.size(), 2u);
    EXPECT_EQ(Caixas[1].Text, "Floating point overflow.");

    // No error: the call returns normally.
    QPushButton calmo;
    QObject::connect(&calmo, &QPushButton::clicked, Protected([] {}));
    EXPECT_NO_THROW(CallFromCode([&] { calmo.click(); }));
}

TEST_F(DefaultHandler, AModalWindowOpenedFromCodeShowsItsOwnErrors)
{
    QDialog janela;
    QPushButton botao(&janela);
    QObject::connect(&botao, &QPushButton::clicked, Protected([] { throw Exception("Inside the modal window"); }));
    bool continuou = false;
    RunProtected([&] {
        CallFromCode([&] {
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
