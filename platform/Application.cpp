#include "Application.h"

#include "ClickGuard.h"
#include "FileDialog.h"
#include "WindowFont.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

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
    auto* guard = dynamic_cast<TClickGuard*>(button->window()->focusWidget());
    return guard && guard->RefuseClick();
}

// Enter on a focused push button presses it, also where Qt leaves Enter to a default
// button or to nothing.
bool EnterPressesButton(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || !button->isEnabled() || !button->hasFocus())
        return false;
    button->click();
    return true;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepNoQtSettings();
    // Arial and Times New Roman draw as Liberation Sans and Serif, which have the same
    // metrics, so every caption keeps its designed width.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    setFont(WindowFont());
}

void TApplication::SetTitle(const QString& title)
{
    // Not the display name: Qt appends that to every window's title on Linux desktops,
    // and the windows' captions are their own.
    SetApplicationTitle(title);
}

QString TApplication::Title()
{
    return ApplicationTitle();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        if (ClickRefused(receiver, event))
            return true;
        if (EnterPressesButton(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
}
