#pragma once
// TUpDown: a pair of arrows that steps a 16-bit position within Min..Max. Bound to an
// edit field (Associate), the field shows the position, and reading the position takes
// it back from the field's text: a whole number within Min..Max there becomes the
// position, anything else leaves the last one. Every change of the position, by the
// arrows, the Up and Down keys in the field or a position set from code, first asks
// OnChangingEx, which may refuse it.

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

enum class TUpDownDirection { updNone, updUp, updDown };

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);
    ~TUpDown() override;

    qint16 Min() const { return FMin; }
    void SetMin(qint16 value);
    qint16 Max() const { return FMax; }
    void SetMax(qint16 value);
    qint16 Increment() const { return FIncrement; }
    void SetIncrement(qint16 value) { FIncrement = value; }

    // Read from the associated field first, when there is one.
    qint16 Position();
    // A value different from the current position asks OnChangingEx; if allowed, the
    // position becomes the value held within Min..Max and the field shows it.
    void SetPosition(qint16 value);

    QLineEdit* Associate() const;
    void SetAssociate(QLineEdit* edit);

    // One step up or down, as a click on an arrow. NewValue is the position plus or
    // minus Increment, before it is held within the limits.
    void Click(TUpDownDirection direction);

    // Runs before the position changes; AllowChange set to false keeps the position.
    using TChangingEx =
        std::function<void(QObject* Sender, bool& AllowChange, qint16 NewValue, TUpDownDirection Direction)>;
    TChangingEx OnChangingEx;

    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CanChange(qint16 value, TUpDownDirection direction);
    qint16 Clamp(int value) const;
    void ShowPosition();

    qint16 FMin = 0;
    qint16 FMax = 100;
    qint16 FPosition = 0;
    qint16 FIncrement = 1;
    QPointer<QLineEdit> FAssociate;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
};
