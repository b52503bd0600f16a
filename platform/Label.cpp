/*
 * A label that keeps a given box or fits its size to its text, growing right from a left anchor or
 * left from a right anchor; caption and font changes re-fit it.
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
    FModo = Modo::Fixo;
    setAlignment(alignment | Qt::AlignTop);
    setGeometry(box);
}

void TLabel::SetGrowingFromLeft(int left, int top)
{
    FModo = Modo::CresceDireita;
    FAncora = left;
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(left, top);
    Ajustar();
}

void TLabel::SetGrowingFromRight(int right, int top)
{
    FModo = Modo::CresceEsquerda;
    FAncora = right;
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    move(right - width(), top);
    Ajustar();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    Ajustar();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Ajustar();
}

void TLabel::Ajustar()
{
    if (FModo == Modo::Fixo)
        return;
    const QFontMetrics fm(font());
    // At least 1 pixel wide, so an empty caption still keeps a width of 1.
    const int w = qMax(1, fm.horizontalAdvance(text()));
    const int h = fm.height();
    // When the label grows leftward, the right edge stays at the anchor: anchor 200 and text 50
    // wide give left 150.
    const int left = FModo == Modo::CresceEsquerda ? FAncora - w : FAncora;
    setGeometry(left, y(), w, h);
}
