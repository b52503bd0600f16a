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
#include <deque>
#include <memory>
#include <unordered_map>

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
    : FFont(ReferenceFont(font)),
      FMetrics(FFont, ReferenceDevice()),
      FLineHeight(FMetrics.height() / RefDpi * frUnits::PerInchY),
      // The layout also breaks a line whose last glyph's ink reaches past the width; an
      // em, or the font's farthest reach if more, and a dot for rounding cover that.
      FSpare(std::max(FFont.pointSizeF() / 72 * RefDpi, -FMetrics.minRightBearing()) + 1)
{}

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

namespace {

// Whether the glyphs of a line fall inside a box, worked out from each character's ink
// and advance on the painter's device, without laying the line out. Only for the
// characters of simple scripts, where a line's ink is its characters' side by side: a
// combining mark, a tab or any other character answers "no", and the text is clipped.
class TInk {
public:
    explicit TInk(const QFontMetricsF& metrics) : FMetrics(metrics) {}

    bool Inside(const QString& text, const QRectF& line, Qt::Alignment align, const QRectF& box)
    {
        double advance = 0;
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            const bool simple = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0x24F && u != 0xAD) ||
                                (u >= 0x370 && u <= 0x3FF) || (u >= 0x2010 && u <= 0x2027) ||
                                (u >= 0x2030 && u <= 0x205E);
            if (!simple)
                return false;
            const TGlyph& glyph = Glyph(c);
            left = std::min(left, advance + glyph.Ink.left());
            right = std::max(right, advance + glyph.Ink.right());
            top = std::min(top, glyph.Ink.top());
            bottom = std::max(bottom, glyph.Ink.bottom());
            advance += glyph.Advance;
        }
        // The characters' ink comes in whole pixels, rounded outwards; kerning and the
        // smoothing of edges move it by less than this.
        const double slack = 0.5 + 0.05 * FMetrics.height();
        const double x = align & Qt::AlignRight     ? line.right() - advance
                         : align & Qt::AlignHCenter ? line.center().x() - advance / 2
                                                    : line.left();
        const double baseline = line.top() + FMetrics.ascent();
        return x + left - slack >= box.left() && x + right + slack <= box.right() &&
               baseline + top - slack >= box.top() && baseline + bottom + slack <= box.bottom();
    }

private:
    struct TGlyph {
        QRectF Ink;
        double Advance = 0;
    };

    const TGlyph& Glyph(QChar c)
    {
        auto found = FGlyphs.find(c.unicode());
        if (found == FGlyphs.end())
            found = FGlyphs.emplace(c.unicode(), TGlyph{FMetrics.boundingRect(c), FMetrics.horizontalAdvance(c)}).first;
        return found->second;
    }

    QFontMetricsF FMetrics;
    std::unordered_map<ushort, TGlyph> FGlyphs;
};

// The fonts of one page's texts, each made once for the painter's device.
class TPageFonts {
public:
    TPageFonts(const QPaintDevice* device, double sy) : FDevice(device), FScale(sy)
    {
        FDpiY = device ? std::max(1, device->logicalDpiY()) : 96;
    }

    struct TEntry {
        TfrOpFont Key;
        QFont Font;
        std::unique_ptr<TInk> Ink;
    };

    TEntry& Of(const TfrOpFont& key)
    {
        for (TEntry& entry : FEntries)
            if (entry.Key == key)
                return entry;
        // The font's size in this painter's units: points of the sheet scaled like it.
        const double pixels = key.Size / 72.0 * frUnits::PerInchY * FScale;
        QFont font = frText::ReferenceFont(key);
        font.setPointSizeF(pixels * 72.0 / FDpiY);
        std::unique_ptr<TInk> ink;
        if (FDevice)
            ink = std::make_unique<TInk>(QFontMetricsF(font, FDevice));
        FEntries.push_back(TEntry{key, font, std::move(ink)});
        return FEntries.back();
    }

private:
    const QPaintDevice* FDevice;
    double FScale;
    int FDpiY = 96;
    std::deque<TEntry> FEntries;
};

} // namespace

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
    TPageFonts fonts(painter.device(), sy);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);

    // Fonts, pens and the brush are set only when they change: each setting is kept in
    // the preview's recording of the page.
    const TfrOpFont* shownFont = nullptr;
    QPen shownPen = painter.pen();
    const auto usePen = [&](const QPen& wanted) {
        if (wanted != shownPen) {
            painter.setPen(wanted);
            shownPen = wanted;
        }
    };
    painter.setBrush(Qt::NoBrush);
    for (const TfrOp& op : page.Ops) {
        switch (op.Kind) {
        case TfrOpKind::Text: {
            if (!(op.Font.Size / 72.0 * frUnits::PerInchY * sy > 0) || op.Text.isEmpty())
                break;
            TPageFonts::TEntry& font = fonts.Of(op.Font);
            Qt::Alignment align = op.Align == TfrOpAlign::Right    ? Qt::AlignRight
                                  : op.Align == TfrOpAlign::Center ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
            const int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip | align;
            if (!shownFont || *shownFont != op.Font) {
                painter.setFont(font.Font);
                shownFont = &font.Key;
            }
            usePen(QPen(QColor::fromRgba(op.Color)));
            const QRectF line = map(op.Rect);
            const QRectF box = map(op.Clip);
            // Nothing of a line shows outside its memo's box: a line that would leave it
            // is clipped to it, one inside it needs no clip.
            if (font.Ink && font.Ink->Inside(op.Text, line, align, box)) {
                painter.drawText(line, flags, op.Text);
            } else {
                painter.save();
                painter.setClipRect(box, Qt::IntersectClip);
                painter.drawText(line, flags, op.Text);
                painter.restore();
            }
            break;
        }
        case TfrOpKind::Line:
            usePen(pen(op));
            painter.drawLine(mapPoint(op.Line.p1()), mapPoint(op.Line.p2()));
            break;
        case TfrOpKind::Rect:
            usePen(pen(op));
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
