#pragma once
// One print job. Its sheets are drawn into a PDF of its own, a temporary file without a
// name, which goes to the printer only once the job is complete and written whole: a job
// abandoned half way, or one that could not be written, never reaches the print server,
// and nothing of it is left behind however the program ends. Of what the print dialog
// leaves on the printer, the job takes everything but what would place, scale, mirror,
// reorder, pick, repeat or add sheets, or change their paper or sides, and it sends its
// own neutral value for each of those, so every sheet comes out as it was drawn, in the
// order it was drawn, whatever the queue's own defaults.

#include <QPageLayout>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <memory>

class QFile;
class QPdfWriter;
class QPrinter;

class TPrintJob {
public:
    // A job for the printer on paper of that layout, titled with the printer's document
    // name. Raises EPrinter when it cannot start, among others when the printer's queue
    // takes no jobs now (with the print server's words).
    TPrintJob(QPrinter& printer, const QPageLayout& layout);
    // A job that was not sent is abandoned and leaves nothing behind.
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // Draws on the current sheet; SheetRect is the whole sheet in its coordinates.
    QPainter& Painter() { return FPainter; }
    QRectF SheetRect() const;
    void NewSheet();

    // Sends the complete job: to the printer's queue, or to the file of a PDF printer.
    // keepSending is asked again and again while the job goes to the queue, and a false
    // abandons it: then Send returns false and nothing stays in the queue. Raises EPrinter
    // when the PDF could not be written whole, with the print server's message when the
    // job is refused, and when the server cannot be reached or stops answering.
    bool Send(const std::function<bool()>& keepSending = {});

private:
    QPrinter& FPrinter;
    QPageLayout FLayout;
    std::unique_ptr<QFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    QPainter FPainter;
    int FSheets = 1;
};
