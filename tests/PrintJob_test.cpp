// A PDF printer's job: the finished PDF goes to the printer's file by the program's file
// rules.
#include "PrintJob.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TImpressoraPdf {
    QPrinter Impressora{QPrinter::HighResolution};
    explicit TImpressoraPdf(const QString& arquivo)
    {
        Impressora.setOutputFormat(QPrinter::PdfFormat);
        Impressora.setOutputFileName(arquivo);
    }
    // One sheet with a line of text, sent.
    void Imprimir()
    {
        TPrintJob job(Impressora, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        job.Painter().drawText(job.SheetRect().center(), QStringLiteral("Folha"));
        job.Send();
    }
};

QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PrintJobToFile, TheFinishedPdfTakesTheFilesPlaceThroughALink)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("antigo.pdf"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    const QString link = pasta.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(arquivo, link));
    TImpressoraPdf(link).Imprimir();
    const QByteArray pdf = Conteudo(arquivo);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link gave way to a file of its own";
}

// A named pipe is no file to write a PDF to: the job is refused and the pipe gets nothing,
// even with a reader waiting on it.
TEST(PrintJobToFile, ANamedPipeTakesNothing)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray fila = QFile::encodeName(pasta.filePath(QStringLiteral("fila.pdf")));
    ASSERT_EQ(::mkfifo(fila.constData(), 0600), 0);
    const int leitor = ::open(fila.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leitor, 0);
    TImpressoraPdf impressora(QFile::decodeName(fila));
    try {
        impressora.Imprimir();
        ADD_FAILURE() << "the job went to a named pipe";
    } catch (const EPrinter& e) {
        EXPECT_STREQ(e.what(), "Printer selected is not valid");
    }
    char byte = 0;
    EXPECT_LE(::read(leitor, &byte, 1), 0) << "the pipe got the PDF";
    ::close(leitor);
}

} // namespace
