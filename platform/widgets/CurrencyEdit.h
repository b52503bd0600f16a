#pragma once
// TCurrencyEdit: the numeric input field. Unfocused it shows its number in the display
// format, right-aligned; focused, an editable text with at most two decimals and no
// grouping (empty for zero). Reading parses the text; setting rewrites it.

#include "ButtonRules.h"
#include "NumberParser.h"

#include <QLineEdit>

#include <functional>

class TCurrencyEdit : public QLineEdit, public TClickGuard {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);
    ~TCurrencyEdit() override;

    // The number: parsed from the current text (unreadable text reads the lower limit).
    // A text holding a number beyond the range of a double raises EOverflow.
    double Value() const;
    // Raises EOverflow / EInvalidOp for an infinity / a NaN and leaves the field alone.
    void SetValue(double value);

    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& format);
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int places);

    // The lower limit: 0 means none. Any other limit raises every smaller number to it,
    // on set and on read, and an unreadable text reads it; setting a new limit re-applies
    // the value (Change fires when the text changes).
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);

    // The editable text, also while the field shows its display format (text() is what
    // the field shows).
    QString EditText() const;

    // A click on a button of this field's window while the field has the focus: when its
    // text does not read, the field keeps the focus and shows the error as on leaving
    // it, and the click must not act (true).
    bool RefuseClick() override;

signals:
    // Fires when the text really changes: typing, paste, cut, or a value set from code.
    // Emitted inside RunProtected: a handler's exception is shown and the edit stands.
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    using TReading = TNumberReading;
    // What an edit's resulting text must satisfy to stay.
    enum class TEditRule { None, Typing, Paste };

    // Where the field stands between its display and its editable text. Only Transit
    // moves it from one state to another.
    enum class TFocusState {
        Display,      // the display format shows; the editable text is kept aside
        Editing,      // the editable text is on screen
        ErrorPending, // editing, and a failed exit waits to take the focus back; until
                      // its box is gone, focus moves start nothing
    };
    enum class TFocusEvent {
        Enter,    // the focus, or a key, reaches the field
        Leave,    // the focus has gone elsewhere in the window
        Click,    // a button of the window is about to act
        ErrorDue, // the failed exit's turn has come, once the focus change is over
    };
    // Handles the event in the current state; true when a Click must not act.
    bool Transit(TFocusEvent event);
    bool Editing() const { return FState != TFocusState::Display; }

    double Clamp(double number) const;
    bool Acceptable(const QString& input) const;
    bool Allowed(TEditRule rule, const QString& input) const;
    QString EditTextOf(double number) const;
    double ValueOrLast() const;
    // The number the text reads; an overflowing text raises EOverflow or gives the last.
    double ReadValue(bool overflowRaises) const;

    void ShowEditText();
    void ShowDisplay();
    void ShowValue(double number);
    void ShowExitError(TReading reading);
    void ReplaceText(const QString& input);
    void RunEdit(const std::function<void()>& operation, TEditRule rule);
    void AcceptUserText();
    void TakeOutsideText();
    void OnTextChanged();
    void OnFocusChanged(QWidget* now);
    void EmitChange();

    QString FDisplayFormat;
    int FDecimalPlaces = 2;
    double FMinValue = 0;
    double FValue = 0;

    QString FEditText; // the editable text, kept while the display shows
    TFocusState FState = TFocusState::Display;
    QMetaObject::Connection FFocusConnection;
    bool FPasted = false; // the running edit pasted text
    int FInternal = 0;    // text written by the field itself: no Change
    int FDeferring = 0;   // a user edit in progress: Change comes after it
};
