#pragma once
// Reading real output back: poppler's tools on a PDF, and the text lines of an object
// on a prepared page.

#include "Texto.h"
#include "report/PreparedReport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>

inline bool TemPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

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
