/*
 * Evaluates one line of a memo: literal text, with bracketed parts that are either [DATE] or a
 * table."field" reference. PartsOf takes each line apart once per memo and table, and resolves
 * each field to its TField pointer through Resolve and FindTable. Evaluate then only reads each
 * field's current value, so one parse serves every row the band prints. A table is looked for in
 * the current band's table, then in the links under the report's owners, then in every live link.
 * An unknown expression, table or field throws an Exception naming the memo.
 */
#include "ReportExpression.h"

#include "Errors.h"
#include "Format.h"
#include "MemoryData.h"
#include "ReportDataLink.h"
#include "ReportDate.h"

#include <QList>
#include <QLocale>
#include <QObject>

namespace {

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
    // Int and the other integer types count as integers; Double and Float do not.
    return IsNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

QString ValueText(const QVariant& value, const TfrFormat& format)
{
    // An invalid or null value prints as nothing, so an empty field leaves its place blank.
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
        // Up to 15 significant digits, with the default locale's decimal mark and no grouping. For
        // example, 1234.5 prints "1234,5" where that locale uses a comma.
        return locale.toString(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

QString Unquote(QString text)
{
    text = text.trimmed();
    // Only a pair of quotes around the whole trimmed text is removed: "\"Descricao\"" gives
    // Descricao, while a lone quote character is left as it is.
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

// Links in reach of the report: those of its owner and the owner's owners, then any.
QList<TfrDBDataSet*> Links(const QObject& report)
{
    QList<TfrDBDataSet*> links;
    // Owners are searched nearest first, and findChildren also reaches grandchildren. contains
    // keeps a link that an outer owner finds again from being listed twice.
    for (QObject* owner = report.parent(); owner; owner = owner->parent())
        for (TfrDBDataSet* link : owner->findChildren<TfrDBDataSet*>())
            if (!links.contains(link))
                links.append(link);
    // Links of no owner in the chain come last, in the order they were made.
    for (TfrDBDataSet* link : TfrDBDataSet::Instances())
        if (!links.contains(link))
            links.append(link);
    return links;
}

} // namespace

TfrDBDataSet* FindReportLink(const QObject& report, const QString& name)
{
    // The first link in Links' order wins when two share a name.
    for (TfrDBDataSet* link : Links(report))
        if (link->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return link;
    return nullptr;
}

QString TfrExpressions::Evaluate(const TfrMemoView& memo, int line, TRxMemoryData* table)
{
    QString result;
    for (const TPart& part : PartsOf(memo, line, table)) {
        switch (part.Kind) {
        case TPart::Literal:
            result += part.Text;
            break;
        case TPart::Date:
            result += ValueText(FDate, memo.Format);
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
const std::vector<TfrExpressions::TPart>& TfrExpressions::PartsOf(const TfrMemoView& memo, int line,
                                                                  TRxMemoryData* table)
{
    TParsedMemo& parsed = FParsed[&memo];
    // When the table changes or the memo's line count changes, every cached line is emptied and
    // taken apart again.
    if (parsed.Table != table || static_cast<int>(parsed.Lines.size()) != memo.Memo.size()) {
        parsed.Table = table;
        parsed.Lines.assign(static_cast<size_t>(memo.Memo.size()), {});
    }
    std::vector<TPart>& parts = parsed.Lines[static_cast<size_t>(line)];
    // Parse never returns an empty list, so an empty vector means "not parsed yet", and even an
    // empty line is parsed only once.
    if (parts.empty())
        parts = Parse(memo, memo.Memo.at(line), table);
    return parts;
}

std::vector<TfrExpressions::TPart> TfrExpressions::Parse(const TfrMemoView& memo, const QString& text,
                                                         TRxMemoryData* table)
{
    std::vector<TPart> parts;
    const auto literal = [&parts](const QString& piece) {
        if (!piece.isEmpty())
            parts.push_back({TPart::Literal, piece, nullptr});
    };
    int from = 0;
    while (from < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), from);
        // A '[' with no ']' after it makes the rest of the line literal: "a [b" prints as it is.
        const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) {
            literal(text.mid(from));
            break;
        }
        literal(text.mid(from, open - from));
        // The text inside the brackets is trimmed, so "[ DATE ]" is read as [DATE].
        parts.push_back(Resolve(memo, text.mid(open + 1, close - open - 1).trimmed(), table));
        from = close + 1;
    }
    // An empty line still counts as taken apart.
    if (parts.empty())
        parts.push_back({TPart::Literal, QString(), nullptr});
    return parts;
}

TfrExpressions::TPart TfrExpressions::Resolve(const TfrMemoView& memo, const QString& expression, TRxMemoryData* table)
{
    if (expression.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
        return {TPart::Date, QString(), nullptr};
    // The first dot splits table from field, so [t."a.b"] names field a.b of table t. A dot at
    // position 0, or no dot at all, is no field reference.
    const int dot = expression.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString source = Unquote(expression.left(dot));
        const QString fieldName = Unquote(expression.mid(dot + 1));
        TRxMemoryData* data = FindTable(source, table);
        // When no table matches, the error below says "unknown expression" rather than naming the
        // table.
        if (data) {
            TField* field = data->FindField(fieldName);
            if (!field)
                throw Exception(memo.Name.toStdString() + ": field '" + fieldName.toStdString() + "' of '" +
                                source.toStdString() + "' not found");
            return {TPart::Field, QString(), field};
        }
    }
    throw Exception(memo.Name.toStdString() + ": unknown expression [" + expression.toStdString() + "]");
}

// A table named in an expression: the current band's own first, then any in reach,
// by the table's name or by its link's name.
TRxMemoryData* TfrExpressions::FindTable(const QString& name, TRxMemoryData* current) const
{
    // The current band's table wins when its own name matches, before any link is searched.
    if (current && current->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return current;
    const QList<TfrDBDataSet*> links = Links(FReport);
    // A table's own name is tried across all links before any link's name, so a table named X wins
    // over a link named X.
    for (TfrDBDataSet* link : links)
        if (link->DataSet() && link->DataSet()->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return link->DataSet();
    for (TfrDBDataSet* link : links)
        if (link->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return link->DataSet();
    return nullptr;
}
