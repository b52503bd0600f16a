#pragma once
// Drives a modal window from inside its own loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs `abrir`, which shows a modal window of class T, and `agir` on that window from
// inside its modal loop, once it is active. A window that `agir` leaves open is closed,
// and the test fails.
template <typename T>
void DuranteModal(const std::function<void()>& abrir, const std::function<void(T*)>& agir)
{
    QObject guarda;
    bool visto = false;
    std::function<void(int)> tentar = [&](int tentativas) {
        auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!janela) {
            if (tentativas > 0)
                QTimer::singleShot(10, &guarda, [&tentar, tentativas] { tentar(tentativas - 1); });
            return;
        }
        visto = true;
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        agir(janela);
        if (janela->isVisible()) {
            ADD_FAILURE() << "the window is still open";
            janela->reject();
        }
    };
    QTimer::singleShot(0, &guarda, [&tentar] { tentar(300); });
    abrir();
    EXPECT_TRUE(visto) << "no modal window came up";
}
