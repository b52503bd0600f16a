#include "Application.h"

#include "ClickGuard.h"
#include "WindowFont.h"

#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QTranslator>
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

// Qt's widgets keep state of their own in the user's Qt settings (the file dialog its
// history and last folder, when it is destroyed). The suite writes no settings: from
// this call on Qt's settings are neither read nor written.
void KeepNoQtSettings()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Settings files live below this path, and no folder can be made below a device
    // file, not even by root: every read finds nothing and every write fails.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, nowhere);
#endif
}

// Qt's own dialogs (print, its properties, page set-up, files) speak the language of the
// user's desktop, as the system's dialogs do. The program's own texts are set in full
// where they are made, and stay as they are.
void LoadQtTranslations(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepNoQtSettings();
    LoadQtTranslations(*this);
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
