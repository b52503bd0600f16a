/*
 * Builds the Qt-only report floor in two stages. Preparar formats every figure and glare-stop row
 * with QLocale, measures it through TDiagramador's per-font metrics, and stores texts, white fills
 * and frame lines for each page in page units. Desenhar then paints one page at a chosen scale:
 * the SVG on page 0, then the fills, then the texts, then the lines. Gravar and GravarPdf run
 * Desenhar over every page into QPictures or a PDF, and GravarBytes writes a byte array through a
 * temporary file. The drawing functions only read what Preparar returned, so Preparar comes first.
 */
#include "PisoRelatorio.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Piso {

namespace {

// The enumerators index the table in Fonte and QuantasFontes sizes it, so their order must match
// its rows.
enum TFonte { Arial8, Arial8Negrito, Arial7, Arial9Negrito, Arial12Negrito, Figura, QuantasFontes };

// There is no bounds check, so fonte must lie in 0..QuantasFontes-1; the same font is built here
// for measuring and for drawing, with hinting off in both.
QFont Fonte(int fonte)
{
    struct TDados {
        const char* Familia;
        double Pontos;
        bool Negrito, Italico;
    };
    static const TDados dados[QuantasFontes] = {
        {"Liberation Sans", 8, false, false}, {"Liberation Sans", 8, true, false},
        {"Liberation Sans", 7, false, false}, {"Liberation Sans", 9, true, false},
        {"Liberation Sans", 12, true, false}, {"Liberation Serif", 8, true, true}};
    QFont f(QString::fromLatin1(dados[fonte].Familia));
    f.setPointSizeF(dados[fonte].Pontos);
    f.setBold(dados[fonte].Negrito);
    f.setItalic(dados[fonte].Italico);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Page units across per pixel at 96 dpi, where the metrics measure.
constexpr double UnidadesPorPixel = 90.998 / 96;

// LarguraAuto places text like Esquerda, but its white fill covers only the text's width plus 4
// units instead of the whole box.
enum TAlinhamento { Esquerda, Centro, Direita, LarguraAuto };
enum TMoldura : unsigned { Nenhuma = 0, Topo = 1, EsquerdaM = 2, Base = 4, DireitaM = 8 };

// Formats and measures, one metrics object per font, and places lines in their boxes.
class TDiagramador {
public:
    TDiagramador()
    {
        for (int f = 0; f < QuantasFontes; ++f)
            FMetricas.append(QFontMetricsF(Fonte(f)));
    }

    // The text width is converted from pixels to page units. Esquerda and LarguraAuto start 2
    // units in, Direita ends 2 units short, and Centro splits the slack: in a box at left 36 and
    // 679 wide, a text 100 units wide starts at 36 + 579 / 2 = 325.5. The baseline sits at top + 1
    // + ascent.
    void Texto(TPagina& pagina, const QString& texto, const QRectF& caixa, int fonte, TAlinhamento alinhamento,
               bool branco = false)
    {
        const QFontMetricsF& m = FMetricas.at(fonte);
        const double largura = m.horizontalAdvance(texto) * UnidadesPorPixel;
        double x = caixa.left() + 2;
        if (alinhamento == Centro)
            x = caixa.left() + (caixa.width() - largura) / 2;
        else if (alinhamento == Direita)
            x = caixa.right() - 2 - largura;
        // Desenhar paints fills before texts and after the SVG, so this blanks whatever the
        // drawing has under the label.
        if (branco)
            pagina.Brancos.append(
                alinhamento == LarguraAuto ? QRectF(caixa.left(), caixa.top(), largura + 4, caixa.height()) : caixa);
        pagina.Textos.append({texto, QPointF(x, caixa.top() + 1 + m.ascent() * UnidadesPorPixel), fonte});
    }

private:
    QVector<QFontMetricsF> FMetricas;
};

// Each set bit adds one line. Rows use EsquerdaM | Base, so each cell's left edge closes its
// neighbour, and only the last cell adds DireitaM.
void Moldura(TPagina& pagina, const QRectF& r, unsigned lados)
{
    if (lados & Topo)
        pagina.Linhas.append(QLineF(r.topLeft(), r.topRight()));
    if (lados & EsquerdaM)
        pagina.Linhas.append(QLineF(r.topLeft(), r.bottomLeft()));
    if (lados & Base)
        pagina.Linhas.append(QLineF(r.bottomLeft(), r.bottomRight()));
    if (lados & DireitaM)
        pagina.Linhas.append(QLineF(r.topRight(), r.bottomRight()));
}

constexpr unsigned Todos = Topo | EsquerdaM | Base | DireitaM;
constexpr double Margem = 36;
// TopoRodape = 1071 - 36 - 16 = 1019 is the top of the date's box; no row may end below it.
constexpr double TopoRodape = AlturaPagina - Margem - 16;
constexpr double AlturaLinha = 15;

// Fills page 0 with the frame around the drawing box, the table header at y 603, the figure labels
// over the drawing and the summary lines. n appends the value with two decimals in the locale's
// format.
void Titulo(TDiagramador& d, TPagina& p, const TFiguras& f, const QLocale& local)
{
    const auto n = [&](const char* texto, double valor) {
        return QString::fromUtf8(texto) + local.toString(valor, 'f', 2);
    };
    Moldura(p, QRectF(40, 77, 672, 312), Todos);
    d.Texto(p, QStringLiteral("Defletor"), QRectF(36, 37, 679, 22), Arial12Negrito, Centro);
    d.Texto(p, QStringLiteral("Glare"), QRectF(40, 603, 96, 16), Arial8Negrito, Centro);
    Moldura(p, QRectF(40, 603, 96, 16), Topo | EsquerdaM | Base);
    d.Texto(p, QStringLiteral("Posição (Z)"), QRectF(136, 603, 96, 16), Arial8Negrito, Centro);
    Moldura(p, QRectF(136, 603, 96, 16), Topo | EsquerdaM | Base);
    d.Texto(p, QStringLiteral("Diâmetro (G)"), QRectF(232, 603, 96, 16), Arial8Negrito, Centro);
    Moldura(p, QRectF(232, 603, 96, 16), Todos);
    d.Texto(p, QStringLiteral("-Z*"), QRectF(274, 270, 243, 18), Figura, Centro);
    d.Texto(p, QStringLiteral("-Z*"), QRectF(93, 294, 424, 18), Figura, Centro);
    d.Texto(p, n("L = ", f.L), QRectF(93, 322, 424, 18), Figura, Centro);
    d.Texto(p, n("Z = ", f.Z), QRectF(517, 322, 119, 18), Figura, Centro);
    d.Texto(p, QStringLiteral("-Z*"), QRectF(455, 250, 62, 18), Figura, Centro);
    d.Texto(p, n("L Total = ", f.LTotal), QRectF(93, 350, 543, 18), Figura, Centro);
    d.Texto(p, QStringLiteral("G"), QRectF(57, 210, 16, 14), Figura, Centro, true);
    d.Texto(p, QStringLiteral("* Vide tabela abaixo."), QRectF(40, 392, 96, 12), Arial7, Esquerda, true);
    d.Texto(p, n("Comprimento do defletor a partir da superfície do primário (L) = ", f.L), QRectF(40, 504, 248, 16),
            Arial8, LarguraAuto, true);
    d.Texto(p, n("Comprimento mínimo do defletor que bloqueia a luz direta do tubo do telescópio (L1) = ", f.L1),
            QRectF(40, 520, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, n("DG = ", f.DG), QRectF(277, 156, 181, 16), Figura, Centro);
    d.Texto(p, n("Comprimento máximo do defletor que não irá bloquear o secundário do primário (L2) = ", f.L2),
            QRectF(40, 536, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, n("Distância entre glares (DG) = ", f.DG), QRectF(40, 552, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, QStringLiteral("Posição e diâmetro interno dos glare stops."), QRectF(40, 586, 288, 16), Arial9Negrito,
            Esquerda);
    d.Texto(p, QStringLiteral("Obs.: Escalas em mm."), QRectF(596, 392, 116, 12), Arial7, Direita, true);
    d.Texto(p, n("Diâmetro interno do tubo = ", f.DDi), QRectF(40, 424, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, n("Diâmetro externo do tubo = ", f.DDe), QRectF(40, 440, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, n("Comprimento total do tubo = ", f.LTotal), QRectF(40, 456, 248, 16), Arial8, LarguraAuto, true);
    // The count is zero-padded to at least two digits (7 becomes "07"); longer numbers are left
    // whole.
    d.Texto(p, QStringLiteral("Número de glare stops = ") + local.toString(f.nG).rightJustified(2, QLatin1Char('0')),
            QRectF(40, 472, 248, 16), Arial8, LarguraAuto, true);
    d.Texto(p, n("Diâmetro externo do suporte do secundário = ", f.SSDe), QRectF(40, 488, 248, 16), Arial8,
            LarguraAuto);
}

} // namespace

// Sums over all pages.
int TRelatorio::Textos() const
{
    int n = 0;
    for (const TPagina& p : Paginas)
        n += p.Textos.size();
    return n;
}

int TRelatorio::Linhas() const
{
    int n = 0;
    for (const TPagina& p : Paginas)
        n += p.Linhas.size();
    return n;
}

// The first page always exists, so an empty stop list still yields one page with the title and the
// date.
TRelatorio Preparar(const QVector<TParada>& paradas, const TFiguras& figuras, const QDate& data,
                    const QByteArray& desenho)
{
    // A default-constructed QLocale takes the default locale, so decimal separators and date order
    // follow QLocale::setDefault.
    const QLocale local;
    TDiagramador d;
    TRelatorio r;
    r.Desenho = desenho;
    r.CaixaDesenho = QRectF(40, 77, 672, 312);
    r.Paginas.append(TPagina());
    Titulo(d, r.Paginas.back(), figuras, local);
    // Rows start at 619, right under the header row at 603 that is 16 high. At 15 per row, page 0
    // holds 26 rows: the 26th ends at 1009 ≤ 1019, and a 27th would end at 1024. Later pages
    // restart at 36 and hold 65.
    double y = Margem + 583;
    const auto rodape = [&](TPagina& p) {
        d.Texto(p, local.toString(data, QStringLiteral("dd/MM/yyyy")), QRectF(619, TopoRodape, 96, 16), Arial8,
                Direita);
    };
    for (const TParada& parada : paradas) {
        // Before a page is abandoned it gets its date; the last page gets its own after the loop.
        if (y + AlturaLinha > TopoRodape) {
            rodape(r.Paginas.back());
            r.Paginas.append(TPagina());
            y = Margem;
        }
        TPagina& p = r.Paginas.back();
        const QRectF glare(40, y, 96, AlturaLinha), posicao(136, y, 96, AlturaLinha), diametro(232, y, 96, AlturaLinha);
        d.Texto(p, local.toString(parada.Numero).rightJustified(2, QLatin1Char('0')), glare, Arial8, Centro);
        Moldura(p, glare, EsquerdaM | Base);
        d.Texto(p, local.toString(parada.Posicao, 'f', 2), posicao, Arial8, Centro);
        Moldura(p, posicao, EsquerdaM | Base);
        d.Texto(p, local.toString(parada.Diametro, 'f', 2), diametro, Arial8, Centro);
        Moldura(p, diametro, EsquerdaM | Base | DireitaM);
        y += AlturaLinha;
    }
    rodape(r.Paginas.back());
    return r;
}

// pagina must be a valid index. The pen width scales with escala, so lines stay one page unit
// thick on any device.
void Desenhar(QPainter& painter, const TRelatorio& relatorio, int pagina, double escala)
{
    const TPagina& p = relatorio.Paginas.at(pagina);
    if (pagina == 0 && !relatorio.Desenho.isEmpty()) {
        QSvgRenderer svg(relatorio.Desenho);
        const QRectF& c = relatorio.CaixaDesenho;
        svg.render(&painter, QRectF(c.topLeft() * escala, c.size() * escala));
    }
    for (const QRectF& b : p.Brancos)
        painter.fillRect(QRectF(b.topLeft() * escala, b.size() * escala), Qt::white);
    painter.setPen(QPen(Qt::black, escala));
    // setFont is called only when the font changes from one text to the next. Titulo alternates
    // fonts, but the rows all use Arial8.
    int fonte = -1;
    for (const TTexto& t : p.Textos) {
        if (t.Fonte != fonte) {
            fonte = t.Fonte;
            painter.setFont(Fonte(fonte));
        }
        painter.drawText(t.Origem * escala, t.Texto);
    }
    for (const QLineF& l : p.Linhas)
        painter.drawLine(QLineF(l.p1() * escala, l.p2() * escala));
}

QVector<QPicture> Gravar(const TRelatorio& relatorio)
{
    QVector<QPicture> paginas(relatorio.Paginas.size());
    for (int i = 0; i < paginas.size(); ++i) {
        QPainter painter(&paginas[i]);
        // At 1 / UnidadesPorPixel, the 752 units of a page become about 793 pixels, the width of
        // an A4 page at 96 dpi.
        Desenhar(painter, relatorio, i, 1 / UnidadesPorPixel);
    }
    return paginas;
}

bool GravarPdf(const TRelatorio& relatorio, const QString& arquivo, int resolucao)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(resolucao);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    // Full page width in device pixels over 752: at 300 dpi, A4 is 2480 pixels wide, so escala is
    // about 3.30.
    const double escala = pdf.pageLayout().fullRectPixels(resolucao).width() / LarguraPagina;
    for (int i = 0; i < relatorio.Paginas.size(); ++i) {
        // The writer opens with one page, so a new page is needed only from the second on.
        if (i > 0)
            pdf.newPage();
        Desenhar(painter, relatorio, i, escala);
    }
    // The result of end() is returned, so a PDF that could not be finished reports failure.
    return painter.end();
}

bool GravarBytes(const QByteArray& bytes, const QString& arquivo)
{
    const QByteArray destino = QFile::encodeName(arquivo);
    const QByteArray temporario = destino + ".tmp";
    // The temporary file has the target's name plus .tmp and mode 0600, and O_TRUNC empties any
    // earlier one.
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qint64 escrito = 0;
    // write may write less than asked, so the loop continues from the count written so far. A
    // result of zero or less closes the file and returns false.
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escrito, static_cast<std::size_t>(bytes.size() - escrito));
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        escrito += n;
    }
    const bool ok = ::fsync(fd) == 0;
    // close is checked even after fsync, and rename runs only if both succeeded. Rename replaces
    // an existing target in one step, so a reader sees either the old file or the complete new
    // one.
    return ::close(fd) == 0 && ok && std::rename(temporario.constData(), destino.constData()) == 0;
}

} // namespace Piso
