#include "Shell.h"

#include "Services.h"

#include <QDir>
#include <QUrl>

void ShellOpenUrl(const QString& url)
{
    // TolerantMode keeps the address exactly as shown; the result is ignored.
    Services().OpenUrl(QUrl(url, QUrl::TolerantMode));
}

void ShellStartProgram(const QString& program, const QString& folder)
{
    // The name is looked up in the folder, never through a shell or the PATH.
    Services().StartDetached(QDir(folder).absoluteFilePath(program), folder);
}

QString ProgramFolder()
{
    // Empty when the program's own path cannot be resolved, never the root.
    const QString folder = Services().ApplicationDirPath();
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder + QLatin1Char('/'));
}
