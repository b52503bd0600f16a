#include "PrintJob.h"

#include "Errors.h"
#include "PrintServer.h"
#include "Printers.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <iterator>

namespace {

constexpr auto NotValid = "Printer selected is not valid";

// Dialog options that would change which sheet shows what, or how: the job's own paper,
// sides and order stand. Compared without regard to letter case (the printer's own
// option names come in either).
const char* const SheetOptions[] = {
    // placing and scaling
    "number-up", "number-up-layout", "page-border", "position", "fit-to-page", "fitplot", "fittopage", "scaling",
    "natural-scaling", "ppi", "print-scaling", "page-left", "page-right", "page-top", "page-bottom",
    // mirroring and orientation
    "mirror", "mirrorprint", "orientation-requested", "landscape",
    // order
    "outputorder", "page-delivery", "collate", "multiple-document-handling",
    // picking and repeating
    "page-set", "page-ranges", "copies",
    // paper and sides
    "media", "media-col", "pagesize", "pageregion", "sides", "duplex"};

bool ChangesSheets(const QString& name)
{
    return std::any_of(std::begin(SheetOptions), std::end(SheetOptions), [&](const char* option) {
        return name.compare(QLatin1String(option), Qt::CaseInsensitive) == 0;
    });
}

TJobOptions JobOptions(QPrinter& printer, const QPageLayout& layout)
{
    TJobOptions options{{"media", layout.pageSize().key().toUtf8()}, {"sides", "one-sided"}, {"number-up", "1"}};
    const QStringList chosen = DialogJobOptions(printer);
    for (int i = 0; i + 1 < chosen.size(); i += 2)
        if (!ChangesSheets(chosen.at(i)))
            options.append({chosen.at(i).toUtf8(), chosen.at(i + 1).toUtf8()});
    return options;
}

// The queue of a printer name that may carry an instance ("queue/instance").
QString QueueOf(const QString& printerName)
{
    return printerName.section(QLatin1Char('/'), 0, 0);
}

// A PDF printer's file gets the finished job.
void CopyFile(const QString& from, const QString& to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EPrinter(NotValid);
    while (!source.atEnd())
        if (target.write(source.read(1 << 16)) < 0)
            throw EPrinter(NotValid);
    if (!target.flush())
        throw EPrinter(NotValid);
}

bool ToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

} // namespace

TPrintJob::TPrintJob(QPrinter& printer, const QPageLayout& layout) : FPrinter(printer), FLayout(layout)
{
    if (ToFile(printer) && printer.outputFileName().isEmpty())
        throw EPrinter(NotValid);
    FFile.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("vorlane-XXXXXX.pdf")));
    if (!FFile.open())
        throw EPrinter(NotValid);
    FWriter = std::make_unique<QPdfWriter>(&FFile);
    FWriter->setResolution(printer.resolution());
    FWriter->setPageLayout(layout);
    FWriter->setTitle(printer.docName());
    FWriter->setCreator(printer.creator());
    if (!FPainter.begin(FWriter.get()))
        throw EPrinter(NotValid);
}

TPrintJob::~TPrintJob()
{
    if (FPainter.isActive())
        FPainter.end();
}

QRectF TPrintJob::SheetRect() const
{
    return QRectF(FWriter->pageLayout().fullRectPixels(FWriter->resolution()));
}

void TPrintJob::NewSheet()
{
    FWriter->newPage();
}

void TPrintJob::Send()
{
    FPainter.end();
    FWriter.reset();
    FFile.close();
    if (ToFile(FPrinter)) {
        CopyFile(FFile.fileName(), FPrinter.outputFileName());
        return;
    }
    SubmitPrintFile(QueueOf(FPrinter.printerName()), FFile.fileName(), FPrinter.docName(),
                    JobOptions(FPrinter, FLayout));
}
