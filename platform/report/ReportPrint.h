#pragma once
// Printing of prepared pages: page lists and sending chosen pages to a printer with the
// printing progress window. Shared by the report and the preview control.

#include "PreparedReport.h"

#include <QString>
#include <QVector>

class QObject;
class QPrinter;
class QWidget;

// Page numbers "1,3-5" (1-based) to page indexes (0-based), ascending, each once, those
// outside 1..pageCount left out; an empty or blank list gives every page.
QVector<int> ParsePageList(const QString& pages, int pageCount);

// Sends the given pages (0-based) to a printer, each copies times before the next, with
// the printing progress window. False when there was nothing to print or the window was
// cancelled. Raises EPrinter when the printer cannot start.
bool PrintPreparedPages(QPrinter& printer, const TfrPreparedReport& report, const QVector<int>& pageIndexes, int copies,
                        const QObject* reportComponent = nullptr, QWidget* parent = nullptr);
