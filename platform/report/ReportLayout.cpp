/*
 * Turns a template's pages into prepared pages of drawing operations. LayOutReport runs one
 * builder over all pages. For each page the builder groups the objects by band, keeps room for the
 * page footers at the bottom, prints the report titles once, and prints each master data band once
 * for every row of its table. A row that would run into the footers starts a new sheet. Memos and
 * pictures become fill, text or picture, and frame operations on the current sheet. The progress
 * window is stepped at each sheet and row, and a cancel unwinds the whole build.
 */
#include "ReportLayout.h"

#include "Errors.h"
#include "MemoryData.h"
#include "ReportDataLink.h"
#include "ReportExpression.h"
#include "ReportPainter.h"
#include "ReportProgress.h"

#include <QObject>
#include <QSvgRenderer>

#include <algorithm>
#include <unordered_map>

namespace {

// Adds one Rect operation when all four sides are set, otherwise one Line per set side, in the
// order left, top, right, bottom, each with the view's name, frame colour and width.
void AddFrame(QVector<TfrOp>& ops, const TfrView& view, const QRectF& box)
{
    if (view.Frame == frNone)
        return;
    const QRgb color = view.FrameColor.rgba();
    const auto add = [&](TfrOpKind kind) -> TfrOp& {
        TfrOp& op = ops.emplaceBack();
        op.Kind = kind;
        op.Object = view.Name;
        op.Color = color;
        op.PenWidth = view.FrameWidth;
        return op;
    };
    if ((view.Frame & frAll) == frAll) {
        add(TfrOpKind::Rect).Rect = box;
        return;
    }
    const auto side = [&](unsigned flag, QPointF a, QPointF b) {
        if (view.Frame & flag)
            add(TfrOpKind::Line).Line = QLineF(a, b);
    };
    side(frLeft, box.topLeft(), box.bottomLeft());
    side(frTop, box.topLeft(), box.topRight());
    side(frRight, box.topRight(), box.bottomRight());
    side(frBottom, box.bottomLeft(), box.bottomRight());
}

// A fill colour that is invalid or fully transparent adds nothing.
void AddFill(QVector<TfrOp>& ops, const TfrView& view, const QRectF& box)
{
    if (!view.FillColor.isValid() || view.FillColor.alpha() == 0)
        return;
    TfrOp op;
    op.Kind = TfrOpKind::Fill;
    op.Object = view.Name;
    op.Rect = box;
    op.Color = view.FillColor.rgba();
    ops.append(op);
}

// Thrown by Step when the progress window reports a cancel, and caught only in Build, so it leaves
// any page, band or row loop at once.
struct TCancelled {};

// Builds the prepared pages of one preparation.
class TfrReportBuilder {
public:
    TfrReportBuilder(const QObject& report, const QDate& date, TfrProgressWindow& progress)
        : FReport(report), FExpressions(report, date), FProgress(progress)
    {}

    // False on cancel; the sheets finished until then stay in Result. An Exception for an unknown
    // data set or expression passes through.
    bool Build(const std::vector<std::unique_ptr<TfrPage>>& pages)
    {
        try {
            for (const auto& page : pages)
                BuildPage(*page);
        } catch (const TCancelled&) {
            return false;
        }
        return true;
    }

    TfrPreparedReport Result;

private:
    void BuildPage(const TfrPage& page)
    {
        FPage = &page;
        FLimit = page.Height - page.MarginBottom;
        FFooters.clear();
        FBandViews.clear();
        for (const auto& view : page.Objects())
            if (const TfrBand* band = page.BandOf(view.get()))
                FBandViews[band].push_back(view.get());
        for (const auto& band : page.Bands())
            if (band->Type == TfrBandType::btPageFooter) {
                // A footer keeps its template Y but never ends below the bottom margin. For
                // example, with page height 1100, margin 50 and a 100-high footer at Y 1000, its
                // top is min(1000, 950) = 950, and FLimit drops to 950.
                const double top = std::min(band->Y, page.Height - page.MarginBottom - band->Height);
                FFooters.push_back({band.get(), top});
                FLimit = std::min(FLimit, top);
            }

        StartSheet();
        // Titles print once, at the top of the page's first sheet. Every master data band then
        // continues from FY, one after another.
        for (const auto& band : page.Bands())
            if (band->Type == TfrBandType::btReportTitle) {
                PrintBand(*band, FY, nullptr);
                FY += band->Height;
            }
        for (const auto& band : page.Bands())
            if (band->Type == TfrBandType::btMasterData)
                PrintRows(*band);
        // Also used for the last sheet, so a page whose tables have no rows still yields one sheet
        // with its titles and footers.
        FinishSheet();
    }

    void PrintRows(const TfrBand& band)
    {
        TfrDBDataSet* link = FindReportLink(FReport, band.DataSet);
        if (!link)
            throw Exception("Data set '" + band.DataSet.toStdString() + "' of band '" + band.Name.toStdString() +
                            "' not found");
        TRxMemoryData* table = link->DataSet();
        if (!table)
            throw Exception("Data set '" + band.DataSet.toStdString() + "' has no table");
        // The table's current row is what Evaluate reads, so each band is printed while the table
        // stands on that row.
        for (table->First(); !table->Eof(); table->Next()) {
            Step();
            // A row that does not fit above the footer goes to a new sheet; a band taller
            // than a whole sheet prints anyway rather than paging forever.
            if (FY + band.Height > FLimit && FY > FPage->MarginTop) {
                FinishSheet();
                StartSheet();
            }
            PrintBand(band, FY, table);
            FY += band.Height;
        }
    }

    void StartSheet()
    {
        FSheet = TfrPreparedPage();
        // Sheets of a table are alike: room for as many operations as the fullest so far.
        FSheet.Ops.reserve(FMostOps);
        FSheet.Width = FPage->Width;
        FSheet.Height = FPage->Height;
        FY = FPage->MarginTop;
        // Counts as a step of its own, before any row of the sheet.
        Step();
    }

    void FinishSheet()
    {
        for (const auto& footer : FFooters)
            PrintBand(*footer.first, footer.second, nullptr);
        // Taken before squeeze trims the spare capacity, so the next sheet reserves the true peak.
        FMostOps = std::max(FMostOps, FSheet.Ops.size());
        FSheet.Ops.squeeze();
        Result.Pages.append(FSheet);
        FSheet = TfrPreparedPage();
    }

    void Step()
    {
        // Passes the number of the sheet in progress and a step count that runs across all pages;
        // false means the window was cancelled.
        if (!FProgress.Step(Result.Pages.size() + 1, ++FSteps))
            throw TCancelled();
    }

    void PrintBand(const TfrBand& band, double top, TRxMemoryData* table)
    {
        // Views come in template order. A band without objects gets an empty entry here and prints
        // nothing.
        for (const TfrView* view : FBandViews[&band]) {
            // The view keeps its offset from its band's template top. For example, band Y 200,
            // view Y 210 and top 350 give a box top of 360.
            const QRectF box(view->X, top + (view->Y - band.Y), view->Width, view->Height);
            if (view->Type() == TfrViewType::Memo)
                PrintMemo(static_cast<const TfrMemoView&>(*view), box, table);
            else
                PrintPicture(static_cast<const TfrPictureView&>(*view), box);
        }
    }

    void PrintMemo(const TfrMemoView& memo, QRectF box, TRxMemoryData* table)
    {
        QStringList paragraphs;
        for (int index = 0; index < memo.Memo.size(); ++index) {
            // Each line is evaluated on its own. A value may hold line breaks: CRs are dropped,
            // then it splits at LF, so "a\r\nb" becomes the paragraphs "a" and "b".
            QString text = memo.Expression ? FExpressions.Evaluate(memo, index, table) : memo.Memo.at(index);
            if (text.contains(QLatin1Char('\r')))
                text.remove(QLatin1Char('\r'));
            if (text.contains(QLatin1Char('\n')))
                paragraphs += text.split(QLatin1Char('\n'));
            else
                paragraphs += text;
        }
        const TMemoFont& font = FontOf(memo);
        const frText::TMetrics& metrics = *font.Metrics;
        const bool holdsText = std::any_of(paragraphs.begin(), paragraphs.end(),
                                           [](const QString& p) { return !p.isEmpty(); });

        QStringList lines;
        // The box takes the widest paragraph plus a gap on each side, with no wrapping. A
        // right-aligned memo keeps its right edge and moves its left one. A memo with no text
        // keeps its template box.
        if (memo.AutoWidth) {
            lines = paragraphs;
            if (holdsText) {
                double widest = 0;
                for (const QString& line : lines)
                    widest = std::max(widest, metrics.Width(line));
                const double width = widest + 2 * frUnits::TextGapX;
                if (memo.HAlign == TfrHAlign::Right)
                    box.setLeft(box.right() - width);
                else
                    box.setWidth(width);
            }
        } else if (memo.WordWrap) {
            const double width = box.width() - 2 * frUnits::TextGapX;
            if (paragraphs.size() == 1)
                lines = metrics.Wrap(paragraphs.front(), width);
            else
                for (const QString& paragraph : paragraphs)
                    lines += metrics.Wrap(paragraph, width);
        } else {
            lines = paragraphs;
        }

        AddFill(FSheet.Ops, memo, box);
        const double lineHeight = metrics.LineHeight();
        // Middle and Bottom place the whole block. A block taller than the box starts above the
        // box top under Middle.
        const double block = lineHeight * lines.size();
        double y = box.top() + frUnits::TextGapY;
        if (memo.VAlign == TfrVAlign::Middle)
            y = box.top() + (box.height() - block) / 2;
        else if (memo.VAlign == TfrVAlign::Bottom)
            y = box.bottom() - frUnits::TextGapY - block;
        const QRgb color = memo.Font.Color.rgba();
        const TfrOpAlign align = memo.HAlign == TfrHAlign::Right    ? TfrOpAlign::Right
                                 : memo.HAlign == TfrHAlign::Center ? TfrOpAlign::Center
                                                                    : TfrOpAlign::Left;
        for (int index = 0; index < lines.size(); ++index) {
            const QString& line = lines.at(index);
            // Lines below the box would be cut off whole: they are left out.
            const bool shows = y < box.bottom() && y + lineHeight > box.top();
            const bool whole = y >= box.top() && y + lineHeight <= box.bottom();
            if (!line.isEmpty() && shows && (index == 0 || whole || !memo.WholeLines)) {
                TfrOp& op = FSheet.Ops.emplaceBack();
                op.Kind = TfrOpKind::Text;
                op.Object = memo.Name;
                // The line's rectangle lies inside the horizontal gaps; Clip is the whole box,
                // which the painter clips to.
                op.Rect = QRectF(box.left() + frUnits::TextGapX, y, box.width() - 2 * frUnits::TextGapX, lineHeight);
                op.Clip = box;
                op.Text = line;
                op.Font = font.Font;
                op.Align = align;
                op.Color = color;
            }
            y += lineHeight;
        }
        // Added after the fill and text, so the frame lies over them.
        AddFrame(FSheet.Ops, memo, box);
    }

    void PrintPicture(const TfrPictureView& picture, const QRectF& box)
    {
        AddFill(FSheet.Ops, picture, box);
        QSvgRenderer renderer(picture.Svg);
        if (renderer.isValid()) {
            // Uses the view box, or the default size when that is not positive. If neither is
            // positive, only the fill and frame are added.
            QSizeF size = renderer.viewBoxF().size();
            if (!(size.width() > 0) || !(size.height() > 0))
                size = renderer.defaultSize();
            if (size.width() > 0 && size.height() > 0) {
                // Proportions kept on paper, where a unit across and one down differ.
                const double scale = std::min(box.width() / frUnits::PerInchX / size.width(),
                                              box.height() / frUnits::PerInchY / size.height());
                TfrOp op;
                op.Kind = TfrOpKind::Picture;
                op.Object = picture.Name;
                op.Rect = QRectF(box.left(), box.top(), size.width() * scale * frUnits::PerInchX,
                                 size.height() * scale * frUnits::PerInchY);
                op.Svg = picture.Svg;
                FSheet.Ops.append(op);
            }
        }
        AddFrame(FSheet.Ops, picture, box);
    }

    // Measured in the same few fonts over and over: each font's metrics are made once.
    struct TMemoFont {
        TfrOpFont Font;
        const frText::TMetrics* Metrics = nullptr;
    };
    // Looks up its cache by memo address. On the first call it builds the font key and searches
    // FMetrics for an equal font before making new metrics.
    const TMemoFont& FontOf(const TfrMemoView& memo)
    {
        TMemoFont& known = FFonts[&memo];
        if (!known.Metrics) {
            known.Font = {memo.Font.Name, memo.Font.Size, memo.Font.Bold, memo.Font.Italic};
            const auto same = std::find_if(FMetrics.begin(), FMetrics.end(),
                                           [&known](const auto& m) { return m.first == known.Font; });
            if (same != FMetrics.end()) {
                known.Metrics = same->second.get();
            } else {
                FMetrics.emplace_back(known.Font, std::make_unique<frText::TMetrics>(known.Font));
                known.Metrics = FMetrics.back().second.get();
            }
        }
        return known;
    }

    const QObject& FReport;
    TfrExpressions FExpressions;
    TfrProgressWindow& FProgress;
    // Metrics sit behind unique_ptr, so the addresses kept in FFonts stay valid as the vector
    // grows.
    std::vector<std::pair<TfrOpFont, std::unique_ptr<frText::TMetrics>>> FMetrics;
    std::unordered_map<const TfrMemoView*, TMemoFont> FFonts;
    // Each band's objects in template order, for the page being built.
    std::unordered_map<const TfrBand*, std::vector<const TfrView*>> FBandViews;
    const TfrPage* FPage = nullptr;
    // Each page footer band with its top on the sheet, from BuildPage.
    std::vector<std::pair<const TfrBand*, double>> FFooters;
    TfrPreparedPage FSheet;
    // Top of the next band on the current sheet.
    double FY = 0;
    double FLimit = 0;
    // Not reset per page: it counts over the whole preparation.
    int FSteps = 0;
    qsizetype FMostOps = 0;
};

} // namespace

// Hands back whatever was built even when cancelled. An Exception leaves result untouched.
bool LayOutReport(const std::vector<std::unique_ptr<TfrPage>>& pages, const QObject& report, const QDate& date,
                  TfrProgressWindow& progress, TfrPreparedReport& result)
{
    TfrReportBuilder builder(report, date, progress);
    const bool finished = builder.Build(pages);
    result = builder.Result;
    return finished;
}
