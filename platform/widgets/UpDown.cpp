/*
 * Implements the arrow pair: two auto-repeating tool buttons that split the widget's height. A
 * click or the field's Up/Down key goes through Click, which reads the position back from the
 * associated field, asks OnChangingEx, clamps the result and writes it to the field. SetPosition
 * follows the same ask, clamp and show path. The field is held through a QPointer and filtered for
 * key presses, and the filter is removed when the field changes or the widget is destroyed.
 */
#include "UpDown.h"

#include "ErrorPresentation.h"
#include "Format.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    const auto arrow = [this](Qt::ArrowType type, const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(type);
        button->setAutoRepeat(true);
        // NoFocus keeps the keyboard focus in the associated field while the arrows are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    FUp = arrow(Qt::UpArrow, "UpButton");
    FDown = arrow(Qt::DownArrow, "DownButton");
    connect(FUp, &QToolButton::clicked, this, Protected([this] { Click(TUpDownDirection::updUp); }));
    connect(FDown, &QToolButton::clicked, this, Protected([this] { Click(TUpDownDirection::updDown); }));
    resize(sizeHint());
}

TUpDown::~TUpDown()
{
    // The QPointer is null once the field has been destroyed, so the filter is only removed from a
    // field that still exists.
    if (FAssociate)
        FAssociate->removeEventFilter(this);
}

QSize TUpDown::sizeHint() const
{
    return QSize(16, 22);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Example: at 22 pixels high each arrow gets 11; at 23 the upper arrow gets 11 and the lower
    // 12.
    const int upper = height() / 2;
    FUp->setGeometry(0, 0, width(), upper);
    FDown->setGeometry(0, upper, width(), height() - upper);
}

qint16 TUpDown::Clamp(int value) const
{
    // The upper bound is max(FMin, FMax), so a Max below Min collapses the range to Min. Example:
    // with Min 10, Max 5 and value 7, the result is 10.
    return static_cast<qint16>(std::clamp(value, static_cast<int>(FMin), static_cast<int>(std::max(FMin, FMax))));
}

void TUpDown::SetMin(qint16 value)
{
    FMin = value;
    // Changing a limit pulls the stored position inside it, but it neither asks OnChangingEx nor
    // updates the field.
    FPosition = Clamp(FPosition);
}

void TUpDown::SetMax(qint16 value)
{
    FMax = value;
    FPosition = Clamp(FPosition);
}

qint16 TUpDown::Position()
{
    // Only a number the position can take is taken; any other text keeps the last one.
    if (FAssociate) {
        int value = 0;
        // Example: with 0..100, the text "42" becomes the position, while "150", "abc" or an empty
        // field leave it unchanged.
        if (TryStrToInt(FAssociate->text(), value) && value >= FMin && value <= FMax)
            FPosition = static_cast<qint16>(value);
    }
    return FPosition;
}

void TUpDown::SetPosition(qint16 value)
{
    if (value == FPosition)
        return;
    // OnChangingEx sees the value before clamping, with updNone as the direction.
    if (!CanChange(value, TUpDownDirection::updNone))
        return;
    FPosition = Clamp(value);
    ShowPosition();
}

QLineEdit* TUpDown::Associate() const
{
    return FAssociate;
}

void TUpDown::SetAssociate(QLineEdit* edit)
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    // The old field loses the filter before the new one is taken, so only one field feeds key
    // presses. ShowPosition then overwrites the new field's text with the current position.
    FAssociate = edit;
    if (FAssociate) {
        FAssociate->installEventFilter(this);
        ShowPosition();
    }
}

void TUpDown::Click(TUpDownDirection direction)
{
    if (direction == TUpDownDirection::updNone)
        return;
    // Reading Position first makes any valid number typed into the field the starting point.
    const qint16 current = Position();
    const int step = direction == TUpDownDirection::updUp ? FIncrement : -FIncrement;
    // NewValue for OnChangingEx is the sum cut to 16 bits, while the clamp below works on the full
    // int sum.
    const auto newValue = static_cast<qint16>(current + step);
    if (!CanChange(newValue, direction))
        return;
    // At a limit the arrows stop: no wrapping round.
    const qint16 next = Clamp(current + step);
    // At a limit nothing changes and the field is not rewritten.
    if (next == FPosition)
        return;
    FPosition = next;
    ShowPosition();
}

bool TUpDown::CanChange(qint16 value, TUpDownDirection direction)
{
    bool allow = true;
    if (OnChangingEx)
        OnChangingEx(this, allow, value, direction);
    return allow;
}

void TUpDown::ShowPosition()
{
    if (FAssociate)
        FAssociate->setText(Format("%d", static_cast<int>(FPosition)));
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // The field's Up and Down keys work the arrows. The field is compared only once it
    // is known to be one: while it is being destroyed its events still pass here.
    if (event->type() == QEvent::KeyPress && isEnabled() && qobject_cast<QLineEdit*>(watched) == FAssociate.data()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a key with no modifier, or with the keypad flag alone, counts; Shift+Up and the
        // like pass through to the field.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                RunProtected([this] { Click(TUpDownDirection::updUp); });
                // Returning true consumes the key, so the field does not handle it as well.
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                RunProtected([this] { Click(TUpDownDirection::updDown); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
