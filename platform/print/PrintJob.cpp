#include "PrintJob.h"

#include "Errors.h"
#include "FileAccess.h"
#include "PrintServer.h"
#include "Printers.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr auto NotValid = PlatformText::PrinterNotValid;

// Dialog options that would change which sheet shows what, or how, or add sheets: the
// job sends its own value for each. Compared without regard to letter case (the printer's
// own option names come in either).
const char* const SheetOptions[] = {
    // placing and scaling
    "number-up", "number-up-layout", "page-border", "position", "fit-to-page", "fitplot", "fittopage", "scaling",
    "natural-scaling", "ppi", "print-scaling", "crop-to-fit", "page-left", "page-right", "page-top", "page-bottom",
    "booklet", "page-label",
    // mirroring and orientation
    "mirror", "mirrorprint", "orientation-requested", "landscape",
    // order
    "outputorder", "output-order", "page-delivery", "collate", "multiple-document-handling",
    // picking and repeating
    "page-set", "page-ranges", "copies",
    // sheets added: banner pages
    "job-sheets",
    // paper and sides
    "media", "media-col", "pagesize", "pageregion", "sides", "duplex"};

bool ChangesSheets(const QString& name)
{
    return std::any_of(std::begin(SheetOptions), std::end(SheetOptions), [&](const char* option) {
        return name.compare(QLatin1String(option), Qt::CaseInsensitive) == 0;
    });
}

// What the dialog left, less what changes sheets, and then the job's own value for each of
// those that a queue's defaults could set: the sheets are the same on any queue.
TJobOptions JobOptions(QPrinter& printer, const QPageLayout& layout, int sheets)
{
    TJobOptions options;
    const QStringList chosen = DialogJobOptions(printer);
    for (int i = 0; i + 1 < chosen.size(); i += 2)
        if (!ChangesSheets(chosen.at(i)))
            options.append({chosen.at(i).toUtf8(), chosen.at(i + 1).toUtf8()});
    options += TJobOptions{{"media", layout.pageSize().key().toUtf8()},
                           {"sides", "one-sided"},
                           {"number-up", "1"},
                           {"number-up-layout", "lrtb"},
                           {"page-border", "none"},
                           {"fit-to-page", "false"},
                           {"fitplot", "false"},
                           {"print-scaling", "none"},
                           {"scaling", "100"},
                           {"natural-scaling", "100"},
                           {"position", "center"},
                           {"booklet", "off"},
                           {"mirror", "false"},
                           {"orientation-requested", "3"},
                           {"outputorder", "normal"},
                           {"page-set", "all"},
                           {"page-ranges", "1-" + QByteArray::number(sheets)},
                           {"copies", "1"},
                           {"job-sheets", "none,none"}};
    return options;
}

// The queue of a printer name that may carry an instance ("queue/instance").
QString QueueOf(const QString& printerName)
{
    return printerName.section(QLatin1Char('/'), 0, 0);
}

bool ToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// A private file without a name in the folder, or -1. Where the file system cannot make
// one, a named one that loses its name at once.
int UnnamedFileIn(const QByteArray& folder)
{
    int fd = ::open(folder.constData(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    QByteArray name = folder + "/vorlane-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

// The job's PDF in the user's temporary folder (TMPDIR), or the system's when that one is
// missing or takes no file.
std::unique_ptr<QFile> TemporaryFile()
{
    const QByteArray own = qgetenv("TMPDIR");
    int fd = own.isEmpty() ? -1 : UnnamedFileIn(own);
    if (fd < 0)
        fd = UnnamedFileIn("/tmp");
    if (fd < 0)
        throw EPrinter(NotValid);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EPrinter(NotValid);
    }
    return file;
}

// A PDF printer's file gets the finished job, by the program's file rules: the file's
// old content stays whole when the new one cannot be written, and a name that is no
// regular file (a named pipe, a device) takes nothing.
void CopyTo(QFile& source, const QString& to)
{
    const QByteArray pdf = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw EPrinter(NotValid);
    const std::string target = QFile::encodeName(to).toStdString();
    if (rtl::ReplaceFile(target, pdf.constData(), static_cast<std::size_t>(pdf.size())) != 0)
        throw EPrinter(NotValid);
}

} // namespace

TPrintJob::TPrintJob(QPrinter& printer, const QPageLayout& layout) : FPrinter(printer), FLayout(layout)
{
    if (ToFile(printer) && printer.outputFileName().isEmpty())
        throw EPrinter(NotValid);
    // A queue that refuses jobs says so before a sheet is drawn.
    if (!ToFile(printer))
        CheckQueueTakesJobs(QueueOf(printer.printerName()));
    FFile = TemporaryFile();
    FWriter = std::make_unique<QPdfWriter>(FFile.get());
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
    ++FSheets;
}

bool TPrintJob::Send(const std::function<bool()>& keepSending)
{
    FPainter.end();
    FWriter.reset();
    // The PDF writer does not look at what its writes return: the file says whether one
    // failed (a full disk), and a PDF cut short is never sent.
    if (!FFile->flush() || FFile->error() != QFileDevice::NoError || !FFile->seek(0))
        throw EPrinter(NotValid);
    if (ToFile(FPrinter)) {
        CopyTo(*FFile, FPrinter.outputFileName());
        return true;
    }
    return SubmitPrintJob(QueueOf(FPrinter.printerName()), *FFile, FPrinter.docName(),
                          JobOptions(FPrinter, FLayout, FSheets), keepSending);
}
