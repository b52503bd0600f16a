/*
 * Sends errors to message boxes, except inside CallFromCode. CallFromCode pushes a record tagged
 * with the current event-loop level. When a handler throws at that same level, RunProtected stores
 * the first exception there instead of showing it, and CallFromCode rethrows it once the call
 * returns. Handlers under a nested loop see a deeper level and show their own box.
 */
#include "ErrorPresentation.h"

#include "Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include <vector>

namespace {

QString& Title()
{
    static QString title;
    return title;
}

// Calls from code in progress: the event-loop level each was made at, and the first
// error a handler raised under it.
struct TCodeCall {
    int Level;
    std::exception_ptr Error;
};
std::vector<TCodeCall>& CodeCalls()
{
    static std::vector<TCodeCall> calls;
    return calls;
}

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    Title() = title;
}

QString ApplicationTitle()
{
    if (!Title().isEmpty())
        return Title();
    // No title of its own: the program file's name, as the platform derives it.
    return QCoreApplication::applicationName();
}

QString ExceptionText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    // A full stop is added when the last character's code is above '.', so "Failed" gets one while
    // a text ending in '.' or '!' does not.
    if (!text.isEmpty() && text.at(text.size() - 1) > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

void ShowException(const std::exception& error)
{
    ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), ExceptionText(error)});
}

void RunProtected(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        auto& calls = CodeCalls();
        // A different level means the handler runs in a nested modal loop, so it shows its own
        // box.
        if (!calls.empty() && calls.back().Level == LoopLevel()) {
            if (!calls.back().Error)
                calls.back().Error = std::current_exception();
            return;
        }
        ShowException(error);
    }
}

void CallFromCode(const std::function<void()>& call)
{
    auto& calls = CodeCalls();
    calls.push_back({LoopLevel(), nullptr});
    try {
        call();
    } catch (...) {
        // Popped before rethrowing, so the stack stays balanced when the call itself throws.
        calls.pop_back();
        throw;
    }
    const std::exception_ptr error = calls.back().Error;
    calls.pop_back();
    if (error)
        std::rethrow_exception(error);
}

void ShowMessageBox(const TMessageBoxRequest& request)
{
    QMessageBox::Icon icon = QMessageBox::Critical;
    if (request.Type == TMsgDlgType::mtWarning)
        icon = QMessageBox::Warning;
    else if (request.Type == TMsgDlgType::mtInformation)
        icon = QMessageBox::Information;
    QMessageBox box(icon, request.Caption, request.Text, QMessageBox::Ok, QApplication::activeWindow());
    Services().RunMessageBox(box);
}
