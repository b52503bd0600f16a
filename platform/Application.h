#pragma once
// The application object: title, default error handler, message loop.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The title names the task-bar button and captions the default handler's boxes.
    static void SetTitle(const QString& title);
    static QString Title();

    // Exceptions that escape an event handler end here and are shown, not fatal.
    // Two rules for every window: Enter presses the focused push button, and a button
    // clicked while a numeric field of its window cannot be left (its text does not
    // read) does not act.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The default error handler: the error's text in a box with an error icon, one OK
// button and the application title as caption, with a full stop added when the text's
// last character sorts after '.'.
void ShowException(const std::exception& error);
QString ExceptionText(const std::exception& error);

// Runs a handler the way the message loop does: an exception is shown, not propagated.
// Inside CallFromCode the handler's exception is kept for the caller instead.
void RunProtected(const std::function<void()>& handler);

// Runs a platform call made from code inside a handler (a click, a value set from code):
// an exception raised by a handler that the call runs comes out of this call, as if
// the handler had been called directly, so the calling handler stops there. Handlers
// that run in a nested event loop (a modal window) keep showing their own errors.
void CallFromCode(const std::function<void()>& call);

// Wraps a handler for connect(): the exception stops at the handler's boundary.
template <typename F>
auto Protected(F handler)
{
    return [handler]() { RunProtected(handler); };
}

// Every message box of the platform goes through here, so tests can catch boxes
// instead of blocking on them.
enum class TMsgDlgType { mtError, mtWarning, mtInformation };
struct TMessageBoxRequest {
    TMsgDlgType Type;
    QString Caption;
    QString Text;
};
using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;
void SetMessageBoxHook(TMessageBoxHook hook); // an empty hook restores the real boxes
void ShowMessageBox(const TMessageBoxRequest& request);
