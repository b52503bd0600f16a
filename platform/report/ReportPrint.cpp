/*
 * Turns a typed page list into page indexes and sends the chosen prepared pages to a printer.
 * ParsePageList collects the indexes in a std::set, which sorts them and drops repeats.
 * PrintPreparedPages drops bad indexes and opens a print job on the first page's paper. It then
 * draws each page copies times on consecutive sheets, reporting every sheet to a progress window
 * whose cancel ends the run with false.
 */
#include "ReportPrint.h"

#include "PrintJob.h"
#include "ReportPainter.h"
#include "ReportProgress.h"

#include <QPrinter>

#include <algorithm>
#include <set>

QVector<int> ParsePageList(const QString& pages, int pageCount)
{
    std::set<int> chosen;
    if (pages.trimmed().isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            chosen.insert(i);
    } else {
        for (const QString& part : pages.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList ends = part.split(QLatin1Char('-'));
            bool okFrom = false;
            bool okTo = false;
            const int from = ends.value(0).trimmed().toInt(&okFrom);
            // A part without a dash is a single page: to equals from.
            const int to = ends.size() == 2 ? ends.value(1).trimmed().toInt(&okTo) : from;
            // Non-numbers and parts with more than one dash, such as "2-3-4", are skipped.
            if (!okFrom || (ends.size() == 2 && !okTo) || ends.size() > 2)
                continue;
            // The range is clipped to 1..pageCount: "0-3" with 2 pages gives indexes 0 and 1, and
            // a reversed "5-3" gives none.
            for (int page = std::max(1, from); page <= std::min(to, pageCount); ++page)
                chosen.insert(page - 1);
        }
    }
    return QVector<int>(chosen.begin(), chosen.end());
}

bool PrintPreparedPages(QPrinter& printer, const TfrPreparedReport& report, const QVector<int>& pageIndexes, int copies,
                        const QObject* reportComponent, QWidget* parent)
{
    QVector<int> pages;
    // Indexes outside the report are dropped; the rest keep their order and any repeats.
    for (int index : pageIndexes)
        if (index >= 0 && index < report.Count())
            pages.append(index);
    if (pages.isEmpty())
        return false;
    // Zero or negative copies print once.
    copies = std::max(1, copies);

    // Each page goes out copies times from here, on the report's own paper.
    if (printer.docName().isEmpty())
        printer.setDocName(QStringLiteral("Relatório"));
    const int total = pages.size() * copies;
    TfrProgressWindow progress(TfrProgress::psPrinting, reportComponent, total, parent);
    // The first step shows the window before the job starts, so a cancel there prints nothing.
    if (!progress.Step(pages.front() + 1, 0))
        return false;
    // Nothing reaches the printer until the last sheet is drawn: a cancel abandons the job.
    TPrintJob job(printer, PageLayoutOf(report.Pages.at(pages.front())));
    int sheet = 0;
    for (int index : pages) {
        for (int copy = 0; copy < copies; ++copy) {
            // Pages {0, 2} with 2 copies make 4 sheets; the first comes with the job, and each
            // later one is stepped and then started.
            if (sheet > 0) {
                if (!progress.Step(index + 1, sheet))
                    return false;
                job.NewSheet();
            }
            DrawPreparedPage(job.Painter(), report.Pages.at(index), job.SheetRect());
            ++sheet;
        }
    }
    // The progress window stays alive while the job goes out, and Cancelar abandons it.
    if (!job.Send([&] { return progress.Step(pages.back() + 1, total); }))
        return false;
    // The window shows the full count once the job has gone out.
    progress.Step(pages.back() + 1, total);
    return true;
}
