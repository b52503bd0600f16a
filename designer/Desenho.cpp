#include "Desenho.h"

#include "Label.h"

#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QSvgWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The element of a picture that is its bare ground.
const char* const Chao = "fundo";

// Where a label's letters are inked, in its own coordinates: the label drawn alone, on
// nothing, as it is captioned.
QRect Tinta(QWidget* rotulo)
{
    const qreal escala = rotulo->devicePixelRatioF();
    QImage letras(rotulo->size() * escala, QImage::Format_ARGB32_Premultiplied);
    letras.setDevicePixelRatio(escala);
    letras.fill(Qt::transparent);
    rotulo->render(&letras, QPoint(), QRegion(), QWidget::DrawChildren);
    int esquerda = letras.width(), direita = -1, topo = letras.height(), base = -1;
    for (int y = 0; y < letras.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(letras.constScanLine(y));
        for (int x = 0; x < letras.width(); ++x)
            if (qAlpha(linha[x]) > 0) {
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
                topo = std::min(topo, y);
                base = std::max(base, y);
            }
    }
    if (direita < 0)
        return {};
    auto antes = [escala](int p) { return static_cast<int>(std::floor(p / escala)); };
    auto depois = [escala](int p) { return static_cast<int>(std::ceil((p + 1) / escala)) - 1; };
    return QRect(QPoint(antes(esquerda), antes(topo)), QPoint(depois(direita), depois(base)));
}

// A picture that keeps its lines clear beneath the letters of the labels laid over it:
// where a label is inked, and one pixel round it, only the picture's ground shows, so
// no ray or dimension line crosses a figure however its text grows. A picture without
// a ground is drawn as it is.
class TDesenho : public QSvgWidget {
public:
    TDesenho(const QString& resource, QWidget* parent) : QSvgWidget(resource, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QSvgRenderer* svg = renderer();
        const QRegion letras = svg->elementExists(QLatin1String(Chao)) ? SobAsLetras() : QRegion();
        if (letras.isEmpty()) {
            QSvgWidget::paintEvent(event);
            return;
        }
        QPainter pintor(this);
        pintor.setClipRegion(QRegion(rect()).subtracted(letras));
        svg->render(&pintor);
        pintor.setClipRegion(letras);
        pintor.setWindow(svg->viewBox());
        svg->render(&pintor, QLatin1String(Chao), svg->boundsOnElement(QLatin1String(Chao)));
    }

private:
    // The labels stacked above this picture in its parent, each inked box grown by a pixel.
    QRegion SobAsLetras()
    {
        QRegion r;
        QWidget* pai = parentWidget();
        if (!pai)
            return r;
        const QObjectList& irmaos = pai->children();
        for (qsizetype k = irmaos.indexOf(this) + 1; k < irmaos.size(); ++k) {
            auto* rotulo = qobject_cast<TLabel*>(irmaos.at(k));
            if (!rotulo || rotulo->isHidden() || !rotulo->geometry().intersects(geometry()))
                continue;
            const QRect tinta = Medir(rotulo);
            if (!tinta.isEmpty())
                r += tinta.translated(rotulo->pos() - pos()).adjusted(-1, -1, 1, 1);
        }
        return r;
    }

    // A label is drawn again only when its text, size or font changed.
    QRect Medir(TLabel* rotulo)
    {
        FMedidas.erase(
            std::remove_if(FMedidas.begin(), FMedidas.end(), [](const TMedida& m) { return m.Rotulo.isNull(); }),
            FMedidas.end());
        auto m = std::find_if(FMedidas.begin(), FMedidas.end(),
                              [rotulo](const TMedida& x) { return x.Rotulo == rotulo; });
        if (m == FMedidas.end()) {
            FMedidas.push_back({rotulo, {}, {}, {}, {}});
            m = FMedidas.end() - 1;
        } else if (m->Texto == rotulo->text() && m->Tamanho == rotulo->size() && m->Fonte == rotulo->font()) {
            return m->Tinta;
        }
        m->Texto = rotulo->text();
        m->Tamanho = rotulo->size();
        m->Fonte = rotulo->font();
        m->Tinta = Tinta(rotulo);
        return m->Tinta;
    }

    struct TMedida {
        QPointer<TLabel> Rotulo;
        QString Texto;
        QSize Tamanho;
        QFont Fonte;
        QRect Tinta;
    };
    std::vector<TMedida> FMedidas;
};

} // namespace

QSvgWidget* CriarDesenho(QWidget* parent, const QString& name, const QString& resource, const QRect& place)
{
    auto* desenho = new TDesenho(resource, parent);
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
