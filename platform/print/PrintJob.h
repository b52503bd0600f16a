#pragma once
// One print job. Its sheets are drawn into a PDF of its own, which goes to the printer
// only once the job is complete: a job abandoned half way never reaches the print server.
// Of what the print dialog leaves on the printer, the job takes everything but what would
// place, scale, mirror, reorder or pick its sheets, or change their paper or sides, so
// every sheet comes out as it was drawn, in the order it was drawn.

#include <QPageLayout>
#include <QPainter>
#include <QRectF>
#include <QTemporaryFile>

#include <memory>

class QPdfWriter;
class QPrinter;

class TPrintJob {
public:
    // A job for the printer on paper of that layout, titled with the printer's document
    // name. Raises EPrinter when it cannot start.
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
    // Raises EPrinter with the print server's message when the job is refused.
    void Send();

private:
    QPrinter& FPrinter;
    QPageLayout FLayout;
    QTemporaryFile FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    QPainter FPainter;
};
