#include "ReportPainter.h"

#include "InstalledFonts.h"
#include "ReportTemplate.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// 1000 dots per inch: large enough that hinting and rounding do not show in the widths.
constexpr double RefDpi = 1000;

const QPaintDevice* ReferenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(RefDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QString TrimRight(QString text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// No control, separator or soft hyphen: characters that a layout could break at or
// measure otherwise than a plain run of text.
bool IsPlainLine(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0xad || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

} // namespace

namespace frText {

QFont ReferenceFont(const TfrOpFont& font)
{
    QFont result(InstalledFamily(font.Family));
    result.setPointSizeF(font.Size > 0 ? font.Size : 1);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

double Width(const TfrOpFont& font, const QString& text)
{
    return TMetrics(font).Width(text);
}

double LineHeight(const TfrOpFont& font)
{
    return TMetrics(font).LineHeight();
}

QStringList Wrap(const TfrOpFont& font, const QString& text, double width)
{
    return TMetrics(font).Wrap(text, width);
}

TMetrics::TMetrics(const TfrOpFont& font)
    : FFont(ReferenceFont(font)), FMetrics(FFont, ReferenceDevice()),
      FLineHeight(FMetrics.height() / RefDpi * frUnits::PerInchY),
      // The layout also breaks a line whose last glyph's ink reaches past the width; an
      // em, or the font's farthest reach if more, and a dot for rounding cover that.
      FSpare(std::max(FFont.pointSizeF() / 72 * RefDpi, -FMetrics.minRightBearing()) + 1)
{
}

double TMetrics::Width(const QString& text) const
{
    return FMetrics.horizontalAdvance(text) / RefDpi * frUnits::PerInchX;
}

QStringList TMetrics::Wrap(const QString& text, double width) const
{
    if (text.isEmpty())
        return {QString()};
    const double lineWidth = std::max(width, 0.0) / frUnits::PerInchX * RefDpi;
    // Most texts are one short line: measured alone, without a layout, when nothing in
    // them could break the line but its width.
    if (IsPlainLine(text) && FMetrics.horizontalAdvance(text) + FSpare < lineWidth)
        return {TrimRight(text)};
    QTextLayout layout(text, FFont, ReferenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        lines.append(TrimRight(text.mid(line.textStart(), line.textLength())));
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

} // namespace frText

void DrawPreparedPage(QPainter& painter, const TfrPreparedPage& page, const QRectF& target)
{
    if (!(page.Width > 0) || !(page.Height > 0) || target.isEmpty())
        return;
    const double sx = target.width() / page.Width;
    const double sy = target.height() / page.Height;
    const auto map = [&](const QRectF& r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    };
    const auto mapPoint = [&](const QPointF& p) { return QPointF(target.x() + p.x() * sx, target.y() + p.y() * sy); };
    const auto pen = [&](const TfrOp& op) {
        QPen result(QColor::fromRgba(op.Color), op.PenWidth * (sx + sy) / 2);
        result.setCapStyle(Qt::SquareCap);
        result.setJoinStyle(Qt::MiterJoin);
        return result;
    };
    const int dpiY = painter.device() ? std::max(1, painter.device()->logicalDpiY()) : 96;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);

    for (const TfrOp& op : page.Ops) {
        switch (op.Kind) {
        case TfrOpKind::Text: {
            // The font's size in this painter's units: points of the sheet scaled like it.
            const double pixels = op.Font.Size / 72.0 * frUnits::PerInchY * sy;
            if (!(pixels > 0) || op.Text.isEmpty())
                break;
            QFont font = frText::ReferenceFont(op.Font);
            font.setPointSizeF(pixels * 72.0 / dpiY);
            int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            flags |= op.Align == TfrOpAlign::Right    ? Qt::AlignRight
                     : op.Align == TfrOpAlign::Center ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
            painter.save();
            painter.setClipRect(map(op.Clip), Qt::IntersectClip);
            painter.setFont(font);
            painter.setPen(QColor::fromRgba(op.Color));
            painter.drawText(map(op.Rect), flags, op.Text);
            painter.restore();
            break;
        }
        case TfrOpKind::Line:
            painter.setPen(pen(op));
            painter.drawLine(mapPoint(op.Line.p1()), mapPoint(op.Line.p2()));
            break;
        case TfrOpKind::Rect:
            painter.setPen(pen(op));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(map(op.Rect));
            break;
        case TfrOpKind::Fill:
            painter.fillRect(map(op.Rect), QColor::fromRgba(op.Color));
            break;
        case TfrOpKind::Picture: {
            QSvgRenderer renderer(op.Svg);
            if (!renderer.isValid())
                break;
            renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
            painter.save();
            painter.setClipRect(map(op.Rect), Qt::IntersectClip);
            renderer.render(&painter, map(op.Rect));
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

QPageLayout PageLayoutOf(const TfrPreparedPage& page)
{
    const QSizeF millimetres(page.Width / frUnits::PerInchX * 25.4, page.Height / frUnits::PerInchY * 25.4);
    const bool landscape = millimetres.width() > millimetres.height();
    const QSizeF portrait = landscape ? millimetres.transposed() : millimetres;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QRectF SheetRect(QPrinter& printer)
{
    return QRectF(printer.pageLayout().fullRectPixels(printer.resolution()));
}
