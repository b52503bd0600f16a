#pragma once
// A file dialog used as a user does: a name typed into its name field until the name
// completion shows its list, then Enter; and what must be left once it has closed.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

// From inside the dialog's own loop: types `nome` and, once the completion list shows,
// presses Enter where the desktop sends keys (the list, while it is up).
inline void DigitarNomeComCompletar(QFileDialog* dialogo, const QString& nome)
{
    auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, nome);
    // The folder is read in the background: the list shows once it is.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "no completion list for " << nome.toStdString();
    ASSERT_NE(campo->completer(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), campo->completer()->popup());
    QTest::keyClick(dialogo->windowHandle(), Qt::Key_Return);
}

// No pop-up and no window left up but `janela`.
inline ::testing::AssertionResult SoAJanela(QWidget* janela)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return ::testing::AssertionFailure() << "a pop-up is still up: " << popup->metaObject()->className() << " "
                                             << popup->width() << " x " << popup->height();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != janela && w->isVisible())
            return ::testing::AssertionFailure()
                   << "a window is still up: " << w->metaObject()->className() << " " << w->objectName().toStdString();
    return ::testing::AssertionSuccess();
}

// The desktop gives the focus back to the owner once its dialog is gone.
inline void DevolverFoco(QWidget* janela)
{
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([janela] { return QApplication::activeWindow() == janela; }));
}

// A key and a click as the desktop sends them to the window's own surface.
inline void TeclarNaJanela(QWidget* janela, char tecla)
{
    QTest::keyClick(janela->windowHandle(), tecla);
}
inline void ClicarNaJanela(QWidget* alvo)
{
    QWidget* janela = alvo->window();
    QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, alvo->mapTo(janela, alvo->rect().center()));
}
