/*
 * Fixes a window's size, sets its title-bar buttons, centres it on its screen or its owner, and
 * frees it later.
 */
#include "Forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void LockSize(QWidget* form)
{
    form->setMinimumSize(form->size());
    form->setMaximumSize(form->size());
}

void SetupToolWindow(QWidget* form, const QSize& clientSize)
{
    form->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    form->setFixedSize(clientSize);
}

void SetupMainWindowButtons(QWidget* form)
{
    form->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void CenterOnScreen(QWidget* form)
{
    // Falls back to the primary screen; with no screen at all, the window stays where it is.
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Uses the frame size, so the whole window is centred and not only its client area.
    const QSize size = form->frameGeometry().size();
    form->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void CenterOnOwner(QWidget* form)
{
    // Centres on the parent's top-level window, or on the screen when there is no parent.
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner) {
        CenterOnScreen(form);
        return;
    }
    const QRect o = owner->frameGeometry();
    const QSize size = form->frameGeometry().size();
    form->move(o.center() - QPoint(size.width() / 2, size.height() / 2));
}

void FreeOnClose(QWidget* form)
{
    form->deleteLater();
}
