/*
 * Window helpers for outer sizing, fixed sizes, title-bar buttons and centring, plus TForm, the
 * QDialog base whose every close goes through done. showEvent places the form on each show the
 * program makes and then runs OnShow. done asks OnClose for the close action, starting from
 * caHide, finishes the dialog, and for caFree schedules deletion. TFreeOnCloseForm wires OnClose
 * to its FormClose so that every close frees it.
 */
#include "Forms.h"

#include "ButtonRules.h"
#include "ErrorPresentation.h"
#include "WindowFont.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace {

// Sizing frame on either side and the caption bar with the top frame, at 96 dpi.
constexpr int FrameWidth = 2 * 4;
// 30 for the caption bar plus 4 for the top frame; SetOuterSize of 400x300 gives a 392x266 client
// area.
constexpr int FrameHeight = 30 + 4;

} // namespace

void SetOuterSize(QWidget* form, const QSize& outerSize)
{
    form->resize(outerSize - QSize(FrameWidth, FrameHeight));
}

void LockSize(QWidget* form)
{
    form->setMinimumSize(form->size());
    form->setMaximumSize(form->size());
}

void SetupToolWindow(QWidget* form, const QSize& clientSize)
{
    // CustomizeWindowHint drops the default decorations, so only the title and close button listed
    // here appear.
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
    // A form not yet placed on a screen uses the primary one; with no screen at all it stays where
    // it is.
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = form->frameGeometry().size();
    // frameGeometry includes the frame, so the whole window is centred: a 400x300 frame on a
    // 1920x1040 area at the origin moves to (759, 369).
    form->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void CenterOnOwner(QWidget* form)
{
    // The owner is the parent's top-level window, so a form parented to a child widget centres on
    // the window that contains it.
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner) {
        CenterOnScreen(form);
        return;
    }
    const QRect o = owner->frameGeometry();
    const QSize size = form->frameGeometry().size();
    form->move(o.center() - QPoint(size.width() / 2, size.height() / 2));
}

TForm::TForm(QWidget* AOwner, const QString& name) : QDialog(AOwner)
{
    setObjectName(name);
    setFont(WindowFont());
    UseButtonRules();
}

void TForm::done(int r)
{
    TCloseAction action = caHide;
    if (OnClose)
        RunProtected([this, &action] { OnClose(action); });
    // The dialog finishes first; deleteLater then frees it only after control returns to the event
    // loop, so a modal caller can still read its fields.
    QDialog::done(r);
    if (action == caFree)
        deleteLater();
}

TFreeOnCloseForm::TFreeOnCloseForm(QWidget* AOwner, const QString& name) : TForm(AOwner, name)
{
    OnClose = [this](TCloseAction& Action) { FormClose(this, Action); };
}

void TFreeOnCloseForm::FormClose(QObject* /*Sender*/, TCloseAction& Action)
{
    Action = caFree;
}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, neither move
    // the form nor run OnShow again.
    if (event->spontaneous())
        return;
    if (Position == poScreenCenter)
        CenterOnScreen(this);
    else
        CenterOnOwner(this);
    if (OnShow)
        RunProtected(OnShow);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Esc is accepted and dropped here, so QDialog never rejects the form on it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
