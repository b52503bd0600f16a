#pragma once
// A digest of prepared pages over every operation and every field, to the last bit of
// each coordinate: two preparations that differ anywhere have different digests.

#include "PreparedReport.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include <string>

inline std::string ResumoDasPaginas(const TfrPreparedReport& relatorio)
{
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    for (const TfrPreparedPage& pagina : relatorio.Pages) {
        QByteArray bytes;
        QDataStream saida(&bytes, QIODevice::WriteOnly);
        saida.setFloatingPointPrecision(QDataStream::DoublePrecision);
        saida << pagina.Width << pagina.Height << qint32(pagina.Ops.size());
        for (const TfrOp& op : pagina.Ops)
            saida << quint8(op.Kind) << op.Object << op.Rect << op.Clip << op.Line << op.Text << op.Font.Family
                  << op.Font.Size << op.Font.Bold << op.Font.Italic << quint8(op.Align) << quint32(op.Color)
                  << op.PenWidth << op.Svg;
        resumo.addData(bytes);
    }
    return resumo.result().toHex().toStdString();
}
