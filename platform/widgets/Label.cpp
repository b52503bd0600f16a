/*
 * TLabel has one sizing mode at a time. SetBox fixes the geometry. The growing modes store an
 * anchor edge, and FitToText rebuilds the width and height from the text whenever the caption or
 * the font changes.
 */
#include "Label.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent, const QString& name) : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetBox(const QRect& box, Qt::Alignment alignment)
{
    // A fixed label is never resized to its text; later captions stay inside this box.
    FSizing = TSizing::Fixed;
    setAlignment(alignment | Qt::AlignTop);
    setGeometry(box);
}

void TLabel::SetGrowingFromLeft(int left, int top)
{
    FSizing = TSizing::GrowsRight;
    FAnchor = left;
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(left, top);
    FitToText();
}

void TLabel::SetGrowingFromRight(int right, int top)
{
    FSizing = TSizing::GrowsLeft;
    FAnchor = right;
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The right edge is placed at `right` using the current width. FitToText then recomputes the
    // left edge from the anchor.
    move(right - width(), top);
    FitToText();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    FitToText();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::FitToText()
{
    if (FSizing == TSizing::Fixed)
        return;
    const QFontMetrics fm(font());
    // The width is at least 1, so an empty caption still has a geometry. Text 57 pixels wide
    // anchored right at 200 gets its left edge at 143.
    const int w = qMax(1, fm.horizontalAdvance(text()));
    const int h = fm.height();
    const int left = FSizing == TSizing::GrowsLeft ? FAnchor - w : FAnchor;
    setGeometry(left, y(), w, h);
}
