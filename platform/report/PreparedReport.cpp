/*
 * Compares drawing operations field by field and searches a page's operations by template object
 * name. Equality weighs only the fields each kind uses. For example, two Line operations that
 * differ only in Rect or Text compare equal. The look-ups return pointers into the page's Ops, and
 * those pointers stay valid only while that vector is left unchanged.
 */
#include "PreparedReport.h"

namespace {

// Exact comparisons: Qt's own operators for rectangles and lines are fuzzy.
bool Same(const QRectF& a, const QRectF& b)
{
    // Plain double comparison: a NaN coordinate makes an operation unequal even to itself.
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool Same(const QLineF& a, const QLineF& b)
{
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

} // namespace

bool TfrOp::operator==(const TfrOp& other) const
{
    if (Kind != other.Kind || Object != other.Object)
        return false;
    // Kind alone decides which fields count. Font, Align and Clip matter only for Text, and Svg
    // only for Picture.
    switch (Kind) {
    case TfrOpKind::Text:
        return Same(Rect, other.Rect) && Same(Clip, other.Clip) && Text == other.Text && Font == other.Font &&
               Align == other.Align && Color == other.Color;
    case TfrOpKind::Line:
        return Same(Line, other.Line) && PenWidth == other.PenWidth && Color == other.Color;
    case TfrOpKind::Rect:
        return Same(Rect, other.Rect) && PenWidth == other.PenWidth && Color == other.Color;
    case TfrOpKind::Fill:
        return Same(Rect, other.Rect) && Color == other.Color;
    case TfrOpKind::Picture:
        return Same(Rect, other.Rect) && Svg == other.Svg;
    }
    // Reached only for a Kind outside the enumerators, such as one cast from a stray byte.
    return false;
}

QStringList TfrPreparedPage::Texts() const
{
    QStringList texts;
    for (const TfrOp& op : Ops)
        if (op.Kind == TfrOpKind::Text)
            texts.append(op.Text);
    return texts;
}

QStringList TfrPreparedPage::TextsOf(const QString& object) const
{
    QStringList texts;
    for (const TfrOp& op : Ops)
        if (op.Kind == TfrOpKind::Text && op.Object.compare(object, Qt::CaseInsensitive) == 0)
            texts.append(op.Text);
    return texts;
}

const TfrOp* TfrPreparedPage::FindText(const QString& object, int nth) const
{
    for (const TfrOp& op : Ops)
        if (op.Kind == TfrOpKind::Text && op.Object.compare(object, Qt::CaseInsensitive) == 0 && nth-- == 0)
            return &op;
    return nullptr;
}

QVector<const TfrOp*> TfrPreparedPage::OpsOf(const QString& object) const
{
    QVector<const TfrOp*> ops;
    // Unlike TextsOf, every kind of operation is taken, not only text lines.
    for (const TfrOp& op : Ops)
        if (op.Object.compare(object, Qt::CaseInsensitive) == 0)
            ops.append(&op);
    return ops;
}
