#pragma once
// The Qt-only floor of the baffle report's long operations: the least work that a report
// of that many glare stops needs, done with Qt alone and nothing of ours. The same cells
// formatted with QLocale and measured with QFontMetricsF (one metrics object per font),
// the same pages of the same texts, lines and white fills, the drawing on the first page
// rendered by QSvgRenderer; recorded into QPictures, drawn into a QPdfWriter, or, for a
// file, its bytes written with fsync and rename. The benchmarks run it beside the
// designer's own operation on the same figures.

#include <QByteArray>
#include <QDate>
#include <QLineF>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace Piso {

// One glare stop, as the model computed it.
struct TParada {
    int Numero = 0;
    double Posicao = 0;
    double Diametro = 0;
};

// The figures the report's title shows.
struct TFiguras {
    double L = 0, Z = 0, LTotal = 0, L1 = 0, L2 = 0, DG = 0, DDi = 0, DDe = 0, SSDe = 0;
    int nG = 0;
};

// A line of text at its baseline's start, in page units, in one of the report's fonts.
struct TTexto {
    QString Texto;
    QPointF Origem;
    int Fonte = 0;
};

struct TPagina {
    QVector<QRectF> Brancos; // white fills, drawn first
    QVector<TTexto> Textos;
    QVector<QLineF> Linhas;
};

struct TRelatorio {
    QVector<TPagina> Paginas;
    QByteArray Desenho; // SVG, on the first page
    QRectF CaixaDesenho;

    int Textos() const;
    int Linhas() const;
};

// The A4 page of the report: 752 page units across, 1071 down.
constexpr double LarguraPagina = 752;
constexpr double AlturaPagina = 1071;

// Formats and measures every cell and lays the rows out on pages.
TRelatorio Preparar(const QVector<TParada>& paradas, const TFiguras& figuras, const QDate& data,
                    const QByteArray& desenho);

// Draws a page at `escala` device units per page unit.
void Desenhar(QPainter& painter, const TRelatorio& relatorio, int pagina, double escala);

// Every page recorded into a QPicture, in pixels at 96 dpi (a page at 100 per cent).
QVector<QPicture> Gravar(const TRelatorio& relatorio);

// Every page into a PDF of A4 sheets at that resolution.
bool GravarPdf(const TRelatorio& relatorio, const QString& arquivo, int resolucao);

// The bytes into a temporary file beside `arquivo`, synced to the disk, then renamed.
bool GravarBytes(const QByteArray& bytes, const QString& arquivo);

} // namespace Piso
