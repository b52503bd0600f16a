/*
 * Installs one event-gate filter for two button rules. A left press or double-click on an enabled
 * push or tool button is swallowed when its window's focused widget is a TClickGuard that refuses.
 * A bare Enter on a focused, enabled push button clicks it. A true result consumes the event.
 */
#include "ButtonRules.h"

#include "EventGate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

QAbstractButton* ButtonOf(QObject* receiver)
{
    if (auto* button = qobject_cast<QPushButton*>(receiver))
        return button;
    return qobject_cast<QToolButton*>(receiver);
}

// The focused widget of the button's window refuses the click: the press is dropped
// before it moves the focus.
bool ClickRefused(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    QAbstractButton* button = ButtonOf(receiver);
    if (!button || !button->isEnabled())
        return false;
    // dynamic_cast, since TClickGuard is a plain interface mixed into widgets, not a QObject.
    auto* guard = dynamic_cast<TClickGuard*>(button->window()->focusWidget());
    return guard && guard->RefuseClick();
}

bool EnterPressesButton(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // KeypadModifier is masked off so keypad Enter counts; any other modifier, such as Shift,
    // leaves the key alone.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !button->isEnabled() || !button->hasFocus())
        return false;
    button->click();
    return true;
}

bool ButtonRules(QObject* receiver, QEvent* event)
{
    return ClickRefused(receiver, event) || EnterPressesButton(receiver, event);
}

} // namespace

void UseButtonRules()
{
    AddEventGate(ButtonRules);
}
