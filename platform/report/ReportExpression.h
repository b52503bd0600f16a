#pragma once
// A memo's expressions: [DATE] and [table."field"] in its lines, looked up among the data
// links in reach of the report and turned into the text the memo prints.

#include "ReportTemplate.h"

#include <QDate>
#include <QString>

#include <unordered_map>
#include <vector>

class QObject;
class TField;
class TfrDBDataSet;
class TRxMemoryData;

// The data link of that name, letter case ignored, among those of
// the report's owner and the owner's owners, then any; nullptr when none.
TfrDBDataSet* FindReportLink(const QObject& report, const QString& name);

// The expressions of one preparation, whose [DATE] is date.
class TfrExpressions {
public:
    TfrExpressions(const QObject& report, const QDate& date) : FReport(report), FDate(date) {}

    // The memo's line with every expression replaced by its value on the table's current
    // row. Raises Exception for an unknown expression, table or field.
    QString Evaluate(const TfrMemoView& memo, int line, TRxMemoryData* table);

private:
    // A memo line as parts: the text around the brackets and the values they name.
    struct TPart {
        enum TKind { Literal, Date, Field } Kind = Literal;
        QString Text;             // Literal
        TField* Source = nullptr; // Field
    };
    struct TParsedMemo {
        TRxMemoryData* Table = nullptr;
        std::vector<std::vector<TPart>> Lines;
    };

    const std::vector<TPart>& PartsOf(const TfrMemoView& memo, int line, TRxMemoryData* table);
    std::vector<TPart> Parse(const TfrMemoView& memo, const QString& text, TRxMemoryData* table);
    TPart Resolve(const TfrMemoView& memo, const QString& expression, TRxMemoryData* table);
    TRxMemoryData* FindTable(const QString& name, TRxMemoryData* current) const;

    const QObject& FReport;
    QDate FDate;
    std::unordered_map<const TfrMemoView*, TParsedMemo> FParsed;
};
