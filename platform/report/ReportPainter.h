#pragma once
// The painter of prepared pages and the text measurement the engine lays memos out with.
// Line breaks and auto widths are worked out once, at a fixed reference resolution, and
// stored in the pages; the painter only places each line in its box. So the preview,
// the printer and a PDF show the same lines at the same places.

#include "PreparedReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

class QPainter;
class QPrinter;

namespace frText {
// The font as measured: points at the reference resolution, no hinting.
QFont ReferenceFont(const TfrOpFont& font);
// Width of a single line, in page units across.
double Width(const TfrOpFont& font, const QString& text);
// Height of one line of text, in page units down.
double LineHeight(const TfrOpFont& font);
// One paragraph broken at word boundaries (inside a word only when a word alone is wider
// than the box) into lines no wider than width page units.
QStringList Wrap(const TfrOpFont& font, const QString& text, double width);

// The same measures of one font, which keeps its metrics for measuring many texts.
class TMetrics {
public:
    explicit TMetrics(const TfrOpFont& font);
    double Width(const QString& text) const;
    double LineHeight() const { return FLineHeight; }
    QStringList Wrap(const QString& text, double width) const;

private:
    QFont FFont;
    QFontMetricsF FMetrics;
    double FLineHeight;
    double FSpare; // room a line keeps beyond its advance to be taken whole unbroken
};
} // namespace frText

// Draws one page so that its whole sheet fills target (in the painter's coordinates).
void DrawPreparedPage(QPainter& painter, const TfrPreparedPage& page, const QRectF& target);

// The paper of a page: its size matched to a standard size (A4 for 752 x 1071), portrait
// or landscape by its proportions, no margins (the page places its own).
QPageLayout PageLayoutOf(const TfrPreparedPage& page);
// The rectangle of the whole sheet on a printer set up with that layout and full page.
QRectF SheetRect(QPrinter& printer);
