#pragma once
// The layout engine: lays a template's pages out, band by band over the rows of their data
// sets, into prepared pages of drawing operations.

#include "PreparedReport.h"
#include "ReportTemplate.h"

#include <QDate>

#include <memory>
#include <vector>

class QObject;
class TfrProgressWindow;

// Lays the pages out into result, stepping progress at every sheet and row; the data sets
// are those in reach of report, [DATE] shows date. False when the progress window was
// cancelled: the sheets finished until then are in result. Raises Exception for an
// unknown data set, expression or field.
bool LayOutReport(const std::vector<std::unique_ptr<TfrPage>>& pages, const QObject& report, const QDate& date,
                  TfrProgressWindow& progress, TfrPreparedReport& result);
