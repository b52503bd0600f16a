#pragma once
// The presentation of errors: the default error handler, protected calls and the message
// boxes they show. Beneath the application and every widget, so that both report through
// it without knowing each other.

#include <QString>

#include <exception>
#include <functional>

// The application title: the caption of the default handler's boxes. Empty, the program
// file's name stands in for it.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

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

// Wraps a handler for connect() to a Qt signal: the exception stops at the handler's
// boundary. The platform's own signals need no wrapper: each is emitted inside
// RunProtected.
template <typename F>
auto Protected(F handler)
{
    return [handler]() { RunProtected(handler); };
}

// Every message box of the platform goes through here; it runs through the services
// (Services.h).
enum class TMsgDlgType { mtError, mtWarning, mtInformation };
struct TMessageBoxRequest {
    TMsgDlgType Type;
    QString Caption;
    QString Text;
};
void ShowMessageBox(const TMessageBoxRequest& request);
