#pragma once
// Reading real output back: poppler's tools on a PDF, and the text lines of an object
// on a prepared page.

#include "Texto.h"
#include "PreparedReport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

inline bool TemPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// A fixture whose tests write the PDF `Pdf` in a folder of their own and read it back;
// skipped where poppler's tools are missing.
template <typename Base>
class TComPdf : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        if (!TemPoppler())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
        ASSERT_TRUE(Pasta.isValid());
        Pdf = Pasta.filePath(QStringLiteral("saida.pdf"));
    }

    QTemporaryDir Pasta;
    QString Pdf;
};

// The program's standard output, or an empty text when it fails.
inline QString Executar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0)
        return QString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// The text lines of one object on a page.
inline QVector<const TfrOp*> Linhas(const TfrPreparedPage& pagina, const QString& objeto)
{
    QVector<const TfrOp*> linhas;
    for (const TfrOp* op : pagina.OpsOf(objeto))
        if (op->Kind == TfrOpKind::Text)
            linhas.append(op);
    return linhas;
}
