#pragma once
// The designer's main window as the program shows it, for tests on the real widgets:
// shown offscreen and active, with the application title set as at program start,
// message boxes caught instead of shown, helpers that type into the fields and that
// answer the window's file dialogs from the event loop they run in.
#include "Application.h"
#include "CurrencyEdit.h"
#include "Digitar.h"
#include "Cursor.h"
#include "Ganchos.h"
#include "Global.h"
#include "Modal.h"
#include "designer/Principal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class PrincipalJanelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record as the program has it before the window resets it.
        Projeto = TProjeto{};
        TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));
        CatchMessageBoxes([this](const TMessageBoxRequest& r) {
            Caixas.push_back(r);
            CursorNaCaixa.push_back(QGuiApplication::overrideCursor() != nullptr);
        });
        Janela = std::make_unique<TfrmVorlane>();
        Janela->show();
        Janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Janela.get()));
    }

    void TearDown() override
    {
        Janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetDefaultCursor();
    }

    // The worked example: D1 200, f/D1 4, γ 4, e 200, i 20.
    void DigitarExemplo()
    {
        Digitar(Janela->edtD1, QStringLiteral("200"));
        Digitar(Janela->edtfD, QStringLiteral("4"));
        Digitar(Janela->edty, QStringLiteral("4"));
        Digitar(Janela->edte, QStringLiteral("200"));
        Digitar(Janela->edti, QStringLiteral("20"));
    }

    // What a file dialog showed when it came up.
    struct TDialogoVisto {
        bool Mostrado = false;
        QString Pasta;          // the folder it showed
        QString Nome;           // the name it offered
        bool Ampulheta = false; // a cursor override was on while it showed
    };

    // Runs `comando`, which shows `dialogo`, and answers the dialog from its own modal
    // loop: `nome` is set on it and accepted, or it is cancelled when `nome` is null.
    static TDialogoVisto ResponderDialogo(QFileDialog* dialogo, const QString& nome,
                                          const std::function<void()>& comando)
    {
        TDialogoVisto visto;
        ComModal<QFileDialog>(comando, [&](QFileDialog* aberto) {
            if (aberto != dialogo) {
                ADD_FAILURE() << "another file dialog came up";
                aberto->reject();
                return;
            }
            visto.Mostrado = true;
            visto.Pasta = dialogo->directory().absolutePath();
            if (auto* edit = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                visto.Nome = edit->text();
            visto.Ampulheta = QGuiApplication::overrideCursor() != nullptr;
            if (nome.isNull()) {
                dialogo->reject();
                return;
            }
            dialogo->selectFile(nome);
            static_cast<QDialog*>(dialogo)->accept(); // the file dialog's checks run

            // A name the dialog refuses would leave it open.
            if (dialogo->isVisible()) {
                ADD_FAILURE() << "the dialog refused " << nome.toStdString();
                dialogo->reject();
            }
        });
        // The desktop gives the focus back to the owner once the dialog is gone.
        QWidget* dono = dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr;
        if (visto.Mostrado && dono && dono->isVisible() && QApplication::activeWindow() != dono) {
            dono->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([dono] { return QApplication::activeWindow() == dono; }));
        }
        return visto;
    }

    std::unique_ptr<TfrmVorlane> Janela;
    std::vector<TMessageBoxRequest> Caixas;
    std::vector<bool> CursorNaCaixa; // whether a cursor override was on when each box came
};
