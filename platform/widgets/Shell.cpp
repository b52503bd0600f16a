#include "Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

namespace {
std::function<void(const QString&)>& UrlHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
std::function<void(const QString&, const QString&)>& StartHook()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}
std::function<QString()>& FolderHook()
{
    static std::function<QString()> hook;
    return hook;
}
} // namespace

void ShellOpenUrl(const QString& url)
{
    if (UrlHook()) {
        UrlHook()(url);
        return;
    }
    // TolerantMode keeps the address exactly as shown; the result is ignored.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void ShellStartProgram(const QString& program, const QString& folder)
{
    if (StartHook()) {
        StartHook()(program, folder);
        return;
    }
    // The name is looked up in the folder, never through a shell or the PATH.
    QProcess::startDetached(QDir(folder).absoluteFilePath(program), {}, folder);
}

QString ProgramFolder()
{
    if (FolderHook())
        return FolderHook()();
    // Empty when the program's own path cannot be resolved, never the root.
    const QString folder = QCoreApplication::applicationDirPath();
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

void SetShellOpenUrlHook(std::function<void(const QString&)> hook)
{
    UrlHook() = std::move(hook);
}

void SetShellStartHook(std::function<void(const QString&, const QString&)> hook)
{
    StartHook() = std::move(hook);
}

void SetProgramFolderHook(std::function<QString()> hook)
{
    FolderHook() = std::move(hook);
}
