#pragma once
// Drawings with figures written over them, shared by the main, baffle and sagitta
// windows: the picture, and labels in Times New Roman 8 bold italic, red, transparent.
// A picture whose SVG has a ground element "fundo" shows only that ground beneath the
// letters of the labels laid over it.

#include <QRect>
#include <QString>

class QSvgWidget;
class QWidget;
class TLabel;

QSvgWidget* CriarDesenho(QWidget* parent, const QString& name, const QString& resource, const QRect& place);
TLabel* CriarRotuloFigura(QWidget* parent, const QString& name);
// A raised-inner, lowered-outer bevelled panel that holds a drawing.
QWidget* CriarPainelDesenho(QWidget* parent, const QString& name, const QRect& place);
