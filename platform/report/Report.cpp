#include "Report.h"

#include "ErrorPresentation.h"
#include "Errors.h"
#include "Format.h"
#include "MemoryData.h"
#include "ReportPreview.h"
#include "Printers.h"
#include "ReportPainter.h"
#include "ReportPrint.h"
#include "ReportProgress.h"
#include "Services.h"

#include <QApplication>
#include <QLocale>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

QChar DateSeparator()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return c;
    return QLatin1Char('/');
}

bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool IsInteger(const QVariant& value)
{
    return IsNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

QString ValueText(const QVariant& value, const TfrFormat& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        if (format.Kind == TfrFormat::fmDate)
            return FormatReportDate(format.Pattern, date);
        return QLocale().toString(date, QLocale::ShortFormat);
    }
    if (IsNumber(value)) {
        if (format.Kind == TfrFormat::fmNumber)
            return FormatFloat(format.Pattern, value.toDouble());
        if (IsInteger(value))
            return QString::number(value.toLongLong());
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

QString Unquote(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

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

struct TCancelled {};

} // namespace

// Builds the prepared pages of one preparation.
class TfrReportBuilder {
public:
    TfrReportBuilder(TfrReport& report, TfrProgressWindow& progress) : FReport(report), FProgress(progress) {}

    bool Build()
    {
        try {
            for (const auto& page : FReport.FPages)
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
                const double top = std::min(band->Y, page.Height - page.MarginBottom - band->Height);
                FFooters.push_back({band.get(), top});
                FLimit = std::min(FLimit, top);
            }

        StartSheet();
        for (const auto& band : page.Bands())
            if (band->Type == TfrBandType::btReportTitle) {
                PrintBand(*band, FY, nullptr);
                FY += band->Height;
            }
        for (const auto& band : page.Bands())
            if (band->Type == TfrBandType::btMasterData)
                PrintRows(*band);
        FinishSheet();
    }

    void PrintRows(const TfrBand& band)
    {
        TfrDBDataSet* link = FindLink(band.DataSet);
        if (!link)
            throw Exception("Data set '" + band.DataSet.toStdString() + "' of band '" + band.Name.toStdString()
                            + "' not found");
        TRxMemoryData* table = link->DataSet();
        if (!table)
            throw Exception("Data set '" + band.DataSet.toStdString() + "' has no table");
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
        Step();
    }

    void FinishSheet()
    {
        for (const auto& footer : FFooters)
            PrintBand(*footer.first, footer.second, nullptr);
        FMostOps = std::max(FMostOps, FSheet.Ops.size());
        FSheet.Ops.squeeze();
        Result.Pages.append(FSheet);
        FSheet = TfrPreparedPage();
    }

    void Step()
    {
        if (!FProgress.Step(Result.Pages.size() + 1, ++FSteps))
            throw TCancelled();
    }

    void PrintBand(const TfrBand& band, double top, TRxMemoryData* table)
    {
        for (const TfrView* view : FBandViews[&band]) {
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
            QString text = memo.Expression ? Evaluate(memo, index, table) : memo.Memo.at(index);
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
                op.Rect = QRectF(box.left() + frUnits::TextGapX, y, box.width() - 2 * frUnits::TextGapX, lineHeight);
                op.Clip = box;
                op.Text = line;
                op.Font = font.Font;
                op.Align = align;
                op.Color = color;
            }
            y += lineHeight;
        }
        AddFrame(FSheet.Ops, memo, box);
    }

    void PrintPicture(const TfrPictureView& picture, const QRectF& box)
    {
        AddFill(FSheet.Ops, picture, box);
        QSvgRenderer renderer(picture.Svg);
        if (renderer.isValid()) {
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

    // A memo line as parts: the text around the brackets and the values they name.
    struct TPart {
        enum TKind { Literal, Date, Field } Kind = Literal;
        QString Text;          // Literal
        TField* Source = nullptr; // Field
    };
    struct TParsedMemo {
        TRxMemoryData* Table = nullptr;
        std::vector<std::vector<TPart>> Lines;
    };

    QString Evaluate(const TfrMemoView& memo, int line, TRxMemoryData* table)
    {
        QString result;
        for (const TPart& part : PartsOf(memo, line, table)) {
            switch (part.Kind) {
            case TPart::Literal:
                result += part.Text;
                break;
            case TPart::Date:
                result += ValueText(FReport.FDate, memo.Format);
                break;
            case TPart::Field:
                result += ValueText(part.Source->Value(), memo.Format);
                break;
            }
        }
        return result;
    }

    // A line is taken apart, and the fields it names looked up, once per preparation:
    // the same memo prints on every row of its band.
    const std::vector<TPart>& PartsOf(const TfrMemoView& memo, int line, TRxMemoryData* table)
    {
        TParsedMemo& parsed = FParsed[&memo];
        if (parsed.Table != table || static_cast<int>(parsed.Lines.size()) != memo.Memo.size()) {
            parsed.Table = table;
            parsed.Lines.assign(static_cast<size_t>(memo.Memo.size()), {});
        }
        std::vector<TPart>& parts = parsed.Lines[static_cast<size_t>(line)];
        if (parts.empty())
            parts = Parse(memo, memo.Memo.at(line), table);
        return parts;
    }

    std::vector<TPart> Parse(const TfrMemoView& memo, const QString& text, TRxMemoryData* table)
    {
        std::vector<TPart> parts;
        const auto literal = [&parts](const QString& piece) {
            if (!piece.isEmpty())
                parts.push_back({TPart::Literal, piece, nullptr});
        };
        int from = 0;
        while (from < text.size()) {
            const int open = text.indexOf(QLatin1Char('['), from);
            const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
            if (open < 0 || close < 0) {
                literal(text.mid(from));
                break;
            }
            literal(text.mid(from, open - from));
            parts.push_back(Resolve(memo, text.mid(open + 1, close - open - 1).trimmed(), table));
            from = close + 1;
        }
        // An empty line still counts as taken apart.
        if (parts.empty())
            parts.push_back({TPart::Literal, QString(), nullptr});
        return parts;
    }

    TPart Resolve(const TfrMemoView& memo, const QString& expression, TRxMemoryData* table)
    {
        if (expression.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
            return {TPart::Date, QString(), nullptr};
        const int dot = expression.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            const QString source = Unquote(expression.left(dot));
            const QString fieldName = Unquote(expression.mid(dot + 1));
            TRxMemoryData* data = FindTable(source, table);
            if (data) {
                TField* field = data->FindField(fieldName);
                if (!field)
                    throw Exception(memo.Name.toStdString() + ": field '" + fieldName.toStdString() + "' of '"
                                    + source.toStdString() + "' not found");
                return {TPart::Field, QString(), field};
            }
        }
        throw Exception(memo.Name.toStdString() + ": unknown expression [" + expression.toStdString() + "]");
    }

    // Links in reach of the report: those of its owner and the owner's owners, then any.
    QList<TfrDBDataSet*> Links() const
    {
        QList<TfrDBDataSet*> links;
        for (QObject* owner = FReport.parent(); owner; owner = owner->parent())
            for (TfrDBDataSet* link : owner->findChildren<TfrDBDataSet*>())
                if (!links.contains(link))
                    links.append(link);
        for (TfrDBDataSet* link : TfrDBDataSet::Instances())
            if (!links.contains(link))
                links.append(link);
        return links;
    }

    TfrDBDataSet* FindLink(const QString& name) const
    {
        for (TfrDBDataSet* link : Links())
            if (link->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return link;
        return nullptr;
    }

    // A table named in an expression: the current band's own first, then any in reach,
    // by the table's name or by its link's name.
    TRxMemoryData* FindTable(const QString& name, TRxMemoryData* current) const
    {
        if (current && current->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return current;
        const QList<TfrDBDataSet*> links = Links();
        for (TfrDBDataSet* link : links)
            if (link->DataSet() && link->DataSet()->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return link->DataSet();
        for (TfrDBDataSet* link : links)
            if (link->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return link->DataSet();
        return nullptr;
    }

    // Measured in the same few fonts over and over: each font's metrics are made once.
    struct TMemoFont {
        TfrOpFont Font;
        const frText::TMetrics* Metrics = nullptr;
    };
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

    TfrReport& FReport;
    TfrProgressWindow& FProgress;
    std::vector<std::pair<TfrOpFont, std::unique_ptr<frText::TMetrics>>> FMetrics;
    std::unordered_map<const TfrMemoView*, TMemoFont> FFonts;
    std::unordered_map<const TfrMemoView*, TParsedMemo> FParsed;
    // Each band's objects in template order, for the page being built.
    std::unordered_map<const TfrBand*, std::vector<const TfrView*>> FBandViews;
    const TfrPage* FPage = nullptr;
    std::vector<std::pair<const TfrBand*, double>> FFooters;
    TfrPreparedPage FSheet;
    double FY = 0;
    double FLimit = 0;
    int FSteps = 0;
    qsizetype FMostOps = 0;
};

TfrReport::TfrReport(QObject* owner) : QObject(owner) {}

TfrReport::~TfrReport() = default;

TfrPage* TfrReport::AddPage()
{
    FPages.push_back(std::make_unique<TfrPage>());
    return FPages.back().get();
}

TfrPage* TfrReport::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return FPages[static_cast<size_t>(index)].get();
}

TfrView* TfrReport::FindObject(const QString& name) const
{
    return FPages.empty() ? nullptr : FPages.front()->FindObject(name);
}

TfrMemoView* TfrReport::FindMemo(const QString& name) const
{
    TfrView* view = FindObject(name);
    return view && view->Type() == TfrViewType::Memo ? static_cast<TfrMemoView*>(view) : nullptr;
}

void TfrReport::SetPrinterName(const QString& name)
{
    FPrinterName = name;
    // Looked up when the printers are first used, not while the template is built.
    SelectPrinterWhenUsed(name);
}

TfrPreview* TfrReport::Preview() const
{
    return FPreview;
}

void TfrReport::SetPreview(TfrPreview* preview)
{
    FPreview = preview;
}

QWidget* TfrReport::ParentWidget() const
{
    for (QObject* owner = parent(); owner; owner = owner->parent())
        if (auto* widget = qobject_cast<QWidget*>(owner))
            return widget;
    return QApplication::activeWindow();
}

bool TfrReport::PrepareReport()
{
    // The report is laid out for its printer: a template's choice of printer holds from here.
    UsePrinters();
    FPrepared.Clear();
    FDate = Services().CurrentDate();
    if (OnBeginDoc)
        OnBeginDoc();
    TfrProgressWindow progress(TfrProgress::psPreparing, this, 0, ParentWidget());
    TfrReportBuilder builder(*this, progress);
    const bool finished = builder.Build();
    FPrepared = builder.Result;
    return finished;
}

bool TfrReport::PrintPreparedReport(const QString& pages, int copies)
{
    const QVector<int> indexes = ParsePageList(pages, FPrepared.Count());
    if (indexes.isEmpty())
        return false;
    return PrintPreparedPages(Printer(), FPrepared, indexes, copies, this, ParentWidget());
}

void TfrReport::ShowReport()
{
    try {
        PrepareReport();
    } catch (const std::exception& error) {
        FPrepared.Clear();
        ShowMessageBox({TMsgDlgType::mtError, ApplicationTitle(), ExceptionText(error)});
    }
    if (FPreview) {
        FPreview->Connect(this, FPrepared);
        return;
    }
    // No preview control of the caller's: a window of the report's own.
    auto* window = new QWidget(ParentWidget(), Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Visualização"));
    auto* preview = new TfrPreview(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview);
    window->resize(800, 600);
    preview->Connect(this, FPrepared);
    window->show();
}

QString FormatReportDate(const QString& pattern, const QDate& date)
{
    QString result;
    const QChar separator = DateSeparator();
    int i = 0;
    const auto run = [&](QChar c) {
        int n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            result += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (c == QLatin1Char('/')) {
            result += separator;
            ++i;
        } else if (lower == QLatin1Char('d')) {
            const int n = run(lower);
            result += n >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) : QString::number(date.day());
            i += n;
        } else if (lower == QLatin1Char('m')) {
            const int n = run(lower);
            result += n >= 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                             : QString::number(date.month());
            i += n;
        } else if (lower == QLatin1Char('y')) {
            const int n = run(lower);
            result += n <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                             : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += n;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}
