#include "Desenho.h"

#include "Label.h"

#include <QFrame>
#include <QSvgWidget>

QSvgWidget* CriarDesenho(QWidget* parent, const QString& name, const QString& resource, const QRect& place)
{
    auto* desenho = new QSvgWidget(resource, parent);
    desenho->setObjectName(name);
    desenho->setGeometry(place);
    return desenho;
}

TLabel* CriarRotuloFigura(QWidget* parent, const QString& name)
{
    auto* rotulo = new TLabel(parent, name);
    // The face keeps its own name: fontconfig's metric alias resolves it to Liberation
    // Serif, once for every label of this style.
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSize(8);
    fonte.setBold(true);
    fonte.setItalic(true);
    rotulo->setFont(fonte);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, Qt::red);
    rotulo->setPalette(paleta);
    rotulo->setAutoFillBackground(false);
    rotulo->setAttribute(Qt::WA_TranslucentBackground);
    return rotulo;
}

QWidget* CriarPainelDesenho(QWidget* parent, const QString& name, const QRect& place)
{
    auto* painel = new QFrame(parent);
    painel->setObjectName(name);
    painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painel->setLineWidth(2);
    painel->setGeometry(place);
    return painel;
}
