#include "CurrencyEdit.h"

#include "Beep.h"
#include "ErrorPresentation.h"
#include "Errors.h"
#include "FloatCheck.h"
#include "Format.h"
#include "NumberParser.h"
#include "PlatformTexts.h"
#include "QtInternals.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>
#include <memory>

namespace {

const char* const DefaultDisplayFormat = NumberDisplayFormat;

class TCounter {
public:
    explicit TCounter(int& counter) : FCounter(counter) { ++FCounter; }
    ~TCounter() { --FCounter; }
    TCounter(const TCounter&) = delete;
    TCounter& operator=(const TCounter&) = delete;

private:
    int& FCounter;
};

} // namespace

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : QLineEdit(parent), FDisplayFormat(QLatin1String(DefaultDisplayFormat))
{
    // Text dragged in would bypass the typing rules.
    setAcceptDrops(false);
    ShowDisplay();
    connect(this, &QLineEdit::textChanged, this, &TCurrencyEdit::OnTextChanged);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        FFocusConnection = connect(app, &QApplication::focusChanged, this,
                                   [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

TCurrencyEdit::~TCurrencyEdit()
{
    // The widget's own destructor moves the focus away, which would reach this field
    // when only its QWidget part is left.
    disconnect(FFocusConnection);
}

// --- reading and writing the number -------------------------------------------------

double TCurrencyEdit::Clamp(double number) const
{
    if (FMinValue != 0 && number < FMinValue)
        return FMinValue;
    return number;
}

double TCurrencyEdit::Value() const
{
    return ReadValue(true);
}

// What the field reads where no error may surface: an overflowing text keeps the last
// number.
double TCurrencyEdit::ValueOrLast() const
{
    return ReadValue(false);
}

double TCurrencyEdit::ReadValue(bool overflowRaises) const
{
    double v = 0;
    switch (ReadNumber(EditText(), v)) {
    case TReading::Ok:
        return Clamp(v);
    case TReading::Overflow:
        if (overflowRaises)
            throw EOverflow();
        return FValue;
    case TReading::Invalid:
        break;
    }
    return Clamp(FMinValue);
}

QString TCurrencyEdit::EditTextOf(double number) const
{
    if (number == 0)
        return QString();
    QString pattern = QStringLiteral("0");
    if (FDecimalPlaces > 0)
        pattern += QLatin1Char('.') + QString(FDecimalPlaces, QLatin1Char('#'));
    return FormatFloat(pattern, number);
}

bool TCurrencyEdit::Acceptable(const QString& input) const
{
    return IsNumberPrefix(input, FDecimalPlaces);
}

bool TCurrencyEdit::Allowed(TEditRule rule, const QString& input) const
{
    double v = 0;
    switch (rule) {
    case TEditRule::None:
        return true;
    case TEditRule::Typing:
        return Acceptable(input);
    case TEditRule::Paste:
        // A number beyond the range of a double reads too: leaving shows its error.
        return ReadNumber(input, v) != TReading::Invalid;
    }
    return true;
}

QString TCurrencyEdit::EditText() const
{
    return Editing() ? text() : FEditText;
}

void TCurrencyEdit::SetValue(double value)
{
    FValue = Clamp(CheckFloat(value));
    const QString newText = EditTextOf(FValue);
    const bool changed = newText != EditText();
    FEditText = newText;
    if (Editing())
        ReplaceText(newText);
    else
        ShowDisplay();
    if (changed)
        EmitChange();
}

void TCurrencyEdit::SetDisplayFormat(const QString& format)
{
    FDisplayFormat = format;
    if (!Editing())
        ShowDisplay();
}

void TCurrencyEdit::SetDecimalPlaces(int places)
{
    places = qBound(0, places, 15);
    if (places == FDecimalPlaces)
        return;
    FDecimalPlaces = places;
    SetValue(Editing() ? ValueOrLast() : FValue);
}

void TCurrencyEdit::SetMinValue(double value)
{
    value = CheckFloat(value);
    if (value == FMinValue)
        return;
    FMinValue = value;
    SetValue(ValueOrLast());
}

// --- display and editable text --------------------------------------------------------

void TCurrencyEdit::ReplaceText(const QString& input)
{
    TCounter internal(FInternal);
    setText(input);
}

void TCurrencyEdit::ShowDisplay()
{
    const QString format = FDisplayFormat.isEmpty() ? QLatin1String(DefaultDisplayFormat) : FDisplayFormat;
    // FValue is finite: SetValue refuses infinities and NaNs, and only a readable text
    // leaves the editable state.
    ReplaceText(std::isfinite(FValue) ? FormatFloat(format, FValue) : QString());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TCurrencyEdit::ShowEditText()
{
    FEditText = EditTextOf(FValue);
    ReplaceText(FEditText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TCurrencyEdit::ShowValue(double number)
{
    FValue = number;
    FEditText = EditTextOf(FValue);
    ShowDisplay();
}

// --- focus states ---------------------------------------------------------------------

bool TCurrencyEdit::Transit(TFocusEvent event)
{
    double v = 0;
    // Qt cannot refuse a focus change: the focus is taken back once it is done.
    auto expectError = [this]() {
        FState = TFocusState::ErrorPending;
        QMetaObject::invokeMethod(
            this, [this]() { Transit(TFocusEvent::ErrorDue); }, Qt::QueuedConnection);
    };
    switch (FState) {
    case TFocusState::Display:
        if (event == TFocusEvent::Enter) {
            FState = TFocusState::Editing;
            ShowEditText();
        }
        return false;

    case TFocusState::Editing:
        if (event == TFocusEvent::Leave) {
            if (ReadNumber(text(), v) == TReading::Ok) {
                FState = TFocusState::Display;
                ShowValue(Clamp(v));
            } else {
                expectError();
            }
            return false;
        }
        if (event == TFocusEvent::Click && !isReadOnly() && ReadNumber(text(), v) != TReading::Ok) {
            expectError();
            return true;
        }
        return false;

    case TFocusState::ErrorPending: {
        if (event == TFocusEvent::Click)
            return !isReadOnly(); // the error is on its way already
        if (event != TFocusEvent::ErrorDue)
            return false;
        const TReading reading = ReadNumber(text(), v);
        if (reading == TReading::Ok) {
            // Set from code in the meantime: the field leaves now if the focus has gone.
            FState = TFocusState::Editing;
            if (!hasFocus())
                Transit(TFocusEvent::Leave);
            return false;
        }
        if (!isVisible() || !isEnabled()) {
            // The window went away: nothing to return to.
            FState = TFocusState::Display;
            ShowValue(reading == TReading::Invalid ? Clamp(FMinValue) : FValue);
            return false;
        }
        // Pending until the box is gone, so that focus moves while it shows start nothing.
        struct TEditingAfterwards {
            TFocusState& State;
            ~TEditingAfterwards() { State = TFocusState::Editing; }
        } afterwards{FState};
        setFocus(Qt::OtherFocusReason);
        selectAll();
        ShowExitError(reading);
        return false;
    }
    }
    return false;
}

void TCurrencyEdit::ShowExitError(TReading reading)
{
    if (reading == TReading::Overflow)
        ShowException(EOverflow());
    else
        ShowException(EConvertError(PlatformText::With(PlatformText::NotAFloat, text().toStdString())));
}

bool TCurrencyEdit::RefuseClick()
{
    return Transit(TFocusEvent::Click);
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event)
{
    // Rebuilt before the base class selects the text on a Tab entry.
    Transit(TFocusEvent::Enter);
    QLineEdit::focusInEvent(event);
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu, another window or a message box takes the focus only for a while.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        Transit(TFocusEvent::Leave);
}

void TCurrencyEdit::OnFocusChanged(QWidget* now)
{
    // The focus came back to this window on another widget without this field ever
    // seeing it go (it left with the window's deactivation).
    if (now && now != this && !hasFocus() && now->window() == window())
        Transit(TFocusEvent::Leave);
}

// --- editing ----------------------------------------------------------------------------

void TCurrencyEdit::OnTextChanged()
{
    if (FInternal > 0 || FDeferring > 0)
        return;
    if (Editing())
        AcceptUserText();
    else
        TakeOutsideText();
}

// setText from outside while the display shows: that text becomes the editable one.
void TCurrencyEdit::TakeOutsideText()
{
    const QString newText = text();
    double v = 0;
    const TReading reading = ReadNumber(newText, v);
    if (reading == TReading::Ok)
        FValue = Clamp(v);
    else if (reading == TReading::Invalid)
        FValue = Clamp(FMinValue);
    const bool changed = newText != FEditText;
    FEditText = newText;
    ShowDisplay();
    if (changed)
        EmitChange();
}

void TCurrencyEdit::EmitChange()
{
    RunProtected([this] { emit Change(); });
}

void TCurrencyEdit::AcceptUserText()
{
    if (text() == FEditText)
        return;
    FEditText = text();
    EmitChange();
}

// Runs an edit of the base class with Change held back, undoes it when the text it left
// breaks the edit's rule, and fires Change once. Typed text must be one that typing can
// produce; pasted text only has to read, with all its decimals.
void TCurrencyEdit::RunEdit(const std::function<void()>& operation, TEditRule rule)
{
    const QString before = text();
    const int cursor = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = selectedText().size();
    FPasted = false;
    {
        TCounter deferred(FDeferring);
        operation();
    }
    if (text() == before)
        return;
    if (FPasted)
        rule = TEditRule::Paste;
    if (!Allowed(rule, text())) {
        {
            TCounter internal(FInternal);
            if (isUndoAvailable())
                undo();
            if (text() != before)
                setText(before);
            if (selLength > 0)
                setSelection(selStart, selLength);
            else
                setCursorPosition(cursor);
        }
        Beep();
        return;
    }
    if (Editing())
        AcceptUserText();
    else
        TakeOutsideText();
}

void TCurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Keys reach a field only through the focus; one sent straight to it edits all the same.
    Transit(TFocusEvent::Enter);

    if (event->matches(QKeySequence::Paste)) {
        RunEdit([this, event]() { QLineEdit::keyPressEvent(event); }, TEditRule::Paste);
        return;
    }

    const QString typed = event->text();
    bool printable = !typed.isEmpty();
    for (const QChar c : typed)
        printable = printable && c.isPrint();
    if (!printable) {
        // Backspace, delete, cut, undo, movement: not filtered.
        RunEdit([this, event]() { QLineEdit::keyPressEvent(event); }, TEditRule::None);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier) && !(mods & Qt::MetaModifier);
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr) {
        // Shortcuts such as cut and undo. The base class would type the key's text where
        // no shortcut of its own takes the key (with Alt or Meta held): it gets the key
        // without its text, so such a key types nothing.
        QKeyEvent shortcut(event->type(), event->key(), mods, event->nativeScanCode(), event->nativeVirtualKey(),
                           event->nativeModifiers(), QString(), event->isAutoRepeat(), event->count());
        RunEdit([this, &shortcut]() { QLineEdit::keyPressEvent(&shortcut); }, TEditRule::None);
        event->setAccepted(shortcut.isAccepted());
        return;
    }

    const QChar thousands = ThousandSeparator();
    const QChar decimal = DecimalSeparator();
    QString insertion;
    for (const QChar c : typed) {
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && c != thousands)
            insertion += decimal;
        else
            insertion += c;
    }
    QString result = text();
    if (hasSelectedText())
        result.replace(selectionStart(), selectedText().size(), insertion);
    else
        result.insert(cursorPosition(), insertion);
    event->accept();
    if (!Acceptable(result)) {
        Beep();
        return;
    }
    RunEdit([this, &insertion]() { insert(insertion); }, TEditRule::None);
}

void TCurrencyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection clipboard.
    RunEdit([this, event]() { QLineEdit::mouseReleaseEvent(event); }, TEditRule::Paste);
}

void TCurrencyEdit::inputMethodEvent(QInputMethodEvent* event)
{
    RunEdit([this, event]() { QLineEdit::inputMethodEvent(event); }, TEditRule::Typing);
}

void TCurrencyEdit::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's Paste is filtered like a pasting key; its other commands are not.
    if (QAction* action = StandardPasteAction(*menu)) {
        disconnect(action, nullptr, this, nullptr);
        connect(action, &QAction::triggered, this, [this]() {
            FPasted = true;
            QLineEdit::paste();
        });
    }
    RunEdit([&menu, event]() { menu->exec(event->globalPos()); }, TEditRule::None);
    event->accept();
}
