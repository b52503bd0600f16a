#include "Application.h"

#include "EventGate.h"
#include "WindowFont.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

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
        if (EventTakenAtTheGate(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
}
