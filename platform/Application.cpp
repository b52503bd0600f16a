#include "Application.h"

#include "CurrencyEdit.h"
#include "FileDialog.h"
#include "Forms.h"

#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QThread>
#include <QWidget>

#include <vector>

namespace {

TMessageBoxHook& Hook()
{
    static TMessageBoxHook hook;
    return hook;
}

QString& AppTitle()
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

QAbstractButton* ButtonOf(QObject* receiver)
{
    if (auto* botao = qobject_cast<QPushButton*>(receiver))
        return botao;
    return qobject_cast<QToolButton*>(receiver);
}

// A numeric field of the button's window holds the focus with a text that does not
// read: the press is refused before it moves the focus, and the field shows the error.
bool ClickRefused(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    QAbstractButton* botao = ButtonOf(receiver);
    if (!botao || !botao->isEnabled())
        return false;
    auto* campo = qobject_cast<TCurrencyEdit*>(botao->window()->focusWidget());
    return campo && campo->RefuseClick();
}

// Enter on a focused push button presses it, also where Qt leaves Enter to a default
// button or to nothing.
bool EnterPressesButton(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* botao = qobject_cast<QPushButton*>(receiver);
    if (!botao || !botao->isEnabled() || !botao->hasFocus())
        return false;
    botao->click();
    return true;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepNoQtSettings();
    setFont(WindowFont());
}

void TApplication::SetTitle(const QString& title)
{
    // Not the display name: Qt appends that to every window's title on Linux desktops,
    // and the windows' captions are their own.
    AppTitle() = title;
}

QString TApplication::Title()
{
    if (!AppTitle().isEmpty())
        return AppTitle();
    // No title of its own: the program file's name, as the platform derives it.
    return QCoreApplication::applicationName();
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

QString ExceptionText(const std::exception& error)
{
    QString text = QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.at(text.size() - 1) > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text;
}

void ShowException(const std::exception& error)
{
    ShowMessageBox({TMsgDlgType::mtError, TApplication::Title(), ExceptionText(error)});
}

void RunProtected(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        auto& calls = CodeCalls();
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
        calls.pop_back();
        throw;
    }
    const std::exception_ptr error = calls.back().Error;
    calls.pop_back();
    if (error)
        std::rethrow_exception(error);
}

void SetMessageBoxHook(TMessageBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessageBox(const TMessageBoxRequest& request)
{
    if (Hook()) {
        Hook()(request);
        return;
    }
    QMessageBox::Icon icon = QMessageBox::Critical;
    if (request.Type == TMsgDlgType::mtWarning)
        icon = QMessageBox::Warning;
    else if (request.Type == TMsgDlgType::mtInformation)
        icon = QMessageBox::Information;
    QMessageBox box(icon, request.Caption, request.Text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
