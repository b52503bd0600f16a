#pragma once
// TCurrencyEdit: the numeric input field. Unfocused it shows its number in the display
// format, right-aligned; focused, an editable text with at most two decimals and no
// grouping (empty for zero). Reading parses the text; setting rewrites it.

#include <QLineEdit>

#include <functional>

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    // The number: parsed from the current text (unreadable text reads the lower limit).
    double Value() const;
    void SetValue(double value);

    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& format);
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int places);

    // Limits: both 0 means none. A lower limit with no upper one raises every smaller
    // number to the limit, on set and on read; setting a new one re-applies the value.
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);

    // Test seam: every refused key sounds through here.
    static void SetBeepHook(std::function<void()> hook);

signals:
    // Fires when the text really changes: typing, paste, cut, or a value set from code.
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString FDisplayFormat;
    int FDecimalPlaces = 2;
    double FMinValue = 0;
    double FMaxValue = 0;
    double FValue = 0;
};
