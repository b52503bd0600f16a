#pragma once
// Captions measured in the font they are drawn in: the window font resolves to
// Liberation Sans, a caption ends before its field starts, a wrapped caption shows every
// line in its box.
#include "Label.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

inline ::testing::AssertionResult NaFonteDaJanela(const TLabel* legenda)
{
    const QString familia = QFontInfo(legenda->font()).family();
    if (familia == QStringLiteral("Liberation Sans"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << legenda->objectName().toStdString() << " is drawn in "
                                         << familia.toStdString();
}

// The caption and its field share a parent.
inline ::testing::AssertionResult CabeAntesDoCampo(const TLabel* legenda, const QWidget* campo)
{
    const int fim = legenda->x() + QFontMetrics(legenda->font()).horizontalAdvance(legenda->Caption());
    if (fim <= campo->x())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << legenda->Caption().toStdString() << "\" ends at " << fim
                                         << ", its field " << campo->objectName().toStdString() << " starts at "
                                         << campo->x();
}

// A word-wrapped caption of fixed width: `linhas` lines, all inside its box.
inline ::testing::AssertionResult MostraAsLinhas(const TLabel* legenda, int linhas)
{
    const QFontMetrics medida(legenda->font());
    const QRect texto = medida.boundingRect(QRect(0, 0, legenda->width(), 10000), Qt::TextWordWrap, legenda->Caption());
    const int vistas = texto.height() / medida.lineSpacing();
    if (vistas == linhas && texto.height() <= legenda->height() && texto.width() <= legenda->width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << legenda->Caption().toStdString() << "\" takes " << vistas
                                         << " lines, " << texto.width() << " x " << texto.height() << ", in a box of "
                                         << legenda->width() << " x " << legenda->height();
}
