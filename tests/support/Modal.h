#pragma once
// Drives a modal window from inside its own loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

// How long a modal window may take to come up.
constexpr qint64 EsperaDoModalMs = 5000;

// Closes every modal window that is up, so that the loops they run return.
inline void FecharModais()
{
    for (int restam = 16; restam > 0; --restam) {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        if (auto* dialogo = qobject_cast<QDialog*>(janela))
            dialogo->reject();
        else
            janela->close();
    }
}

// Runs `abrir`, which shows a modal window of class T, and `visto` on that window from
// inside its modal loop, once it shows; returns whether it came. When `abrir` is still
// running a few seconds later without one, the test fails and whatever modal window is
// up in its place is closed, so that `abrir` returns.
template <typename T>
bool ComModal(const std::function<void()>& abrir, const std::function<void(T*)>& visto)
{
    bool mostrado = false;
    QElapsedTimer desde;
    desde.start();
    QTimer relogio; // no check outlives this call
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        relogio.setInterval(10);
        auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
        if (janela && janela->isVisible()) {
            relogio.stop();
            mostrado = true;
            visto(janela);
        } else if (desde.hasExpired(EsperaDoModalMs)) {
            relogio.stop();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up within " << EsperaDoModalMs << " ms";
            FecharModais();
        }
    });
    relogio.start(0);
    abrir();
    return mostrado;
}

// Runs `abrir`, which shows a modal window of class T, and `agir` on that window from
// inside its modal loop, once it is active. A window that `agir` leaves open is closed,
// and the test fails; so does a window that never comes.
template <typename T>
void DuranteModal(const std::function<void()>& abrir, const std::function<void(T*)>& agir)
{
    const bool visto = ComModal<T>(abrir, [&](T* janela) {
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        agir(janela);
        if (janela->isVisible()) {
            ADD_FAILURE() << "the window is still open";
            janela->reject();
        }
    });
    EXPECT_TRUE(visto) << "no modal window came up";
}
