// Writes the launcher's program icon for its Windows resource file: the window icon's
// picture drawn at 32 x 32 in 256 colours, as a one-image .ico with a transparency mask.
//   GerarIcone <picture.svg> <icon.ico>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Lado = 32;
constexpr int Cores = 256;

// Pixels with less than half their opacity are transparent in the icon.
bool Opaco(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

int Canal(QRgb cor, int canal)
{
    return canal == 0 ? qRed(cor) : canal == 1 ? qGreen(cor) : qBlue(cor);
}

// Median cut: the box with the widest channel is split at its median until there are
// `maximo` boxes; each box stands for the mean of its colours.
std::vector<QRgb> Paleta(std::vector<QRgb> cores, int maximo)
{
    if (cores.empty())
        return {};
    struct TCaixa {
        size_t Inicio, Fim;
    };
    const auto largura = [&cores](const TCaixa& c, int& canal) {
        int melhor = -1;
        for (int k = 0; k < 3; ++k) {
            const auto [menor, maior] = std::minmax_element(cores.begin() + long(c.Inicio), cores.begin() + long(c.Fim),
                                                            [k](QRgb a, QRgb b) { return Canal(a, k) < Canal(b, k); });
            const int l = Canal(*maior, k) - Canal(*menor, k);
            if (l > melhor) {
                melhor = l;
                canal = k;
            }
        }
        return melhor;
    };
    std::vector<TCaixa> caixas{{0, cores.size()}};
    while (int(caixas.size()) < maximo) {
        int escolhida = -1, canal = 0, maior = 0;
        for (int i = 0; i < int(caixas.size()); ++i) {
            int k = 0;
            const int l = caixas[size_t(i)].Fim - caixas[size_t(i)].Inicio > 1 ? largura(caixas[size_t(i)], k) : 0;
            if (l > maior) {
                maior = l;
                escolhida = i;
                canal = k;
            }
        }
        if (escolhida < 0)
            break; // every box holds one colour
        TCaixa& c = caixas[size_t(escolhida)];
        const auto inicio = cores.begin() + long(c.Inicio);
        const auto fim = cores.begin() + long(c.Fim);
        std::sort(inicio, fim, [canal](QRgb a, QRgb b) { return Canal(a, canal) < Canal(b, canal); });
        const size_t meio = c.Inicio + (c.Fim - c.Inicio) / 2;
        const TCaixa segunda{meio, c.Fim};
        c.Fim = meio;
        caixas.push_back(segunda);
    }
    std::vector<QRgb> paleta;
    for (const TCaixa& c : caixas) {
        long soma[3] = {0, 0, 0};
        for (size_t i = c.Inicio; i < c.Fim; ++i)
            for (int k = 0; k < 3; ++k)
                soma[k] += Canal(cores[i], k);
        const long n = long(c.Fim - c.Inicio);
        paleta.push_back(qRgb(int((soma[0] + n / 2) / n), int((soma[1] + n / 2) / n), int((soma[2] + n / 2) / n)));
    }
    return paleta;
}

// The palette entry nearest to the colour, from entry `primeira` on.
int MaisProxima(const std::vector<QRgb>& paleta, QRgb cor, int primeira)
{
    int melhor = primeira;
    long distancia = -1;
    for (int i = primeira; i < int(paleta.size()); ++i) {
        long d = 0;
        for (int k = 0; k < 3; ++k) {
            const long delta = Canal(paleta[size_t(i)], k) - Canal(cor, k);
            d += delta * delta;
        }
        if (distancia < 0 || d < distancia) {
            distancia = d;
            melhor = i;
        }
    }
    return melhor;
}

void Escrever16(QByteArray& saida, quint16 valor)
{
    const quint16 le = qToLittleEndian(valor);
    saida.append(reinterpret_cast<const char*>(&le), 2);
}

void Escrever32(QByteArray& saida, quint32 valor)
{
    const quint32 le = qToLittleEndian(valor);
    saida.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray Icone(const QImage& imagem)
{
    std::vector<QRgb> opacos;
    for (int y = 0; y < Lado; ++y)
        for (int x = 0; x < Lado; ++x)
            if (Opaco(imagem.pixel(x, y)))
                opacos.push_back(imagem.pixel(x, y) | 0xff000000u);
    // Entry 0 is black: under the mask it leaves the screen as it is.
    std::vector<QRgb> paleta{qRgb(0, 0, 0)};
    for (QRgb cor : Paleta(opacos, Cores - 1))
        paleta.push_back(cor);
    paleta.resize(Cores, qRgb(0, 0, 0));

    constexpr quint32 Cabecalho = 40;
    constexpr quint32 Cor = Lado * Lado;         // one byte per pixel, rows of 32 bytes
    constexpr quint32 Mascara = Lado * Lado / 8; // one bit per pixel, rows of 4 bytes
    constexpr quint32 Tamanho = Cabecalho + Cores * 4 + Cor + Mascara;

    QByteArray saida;
    // Icon directory with its one entry.
    Escrever16(saida, 0);
    Escrever16(saida, 1);
    Escrever16(saida, 1);
    saida.append(char(Lado)).append(char(Lado)).append(char(0)).append(char(0)); // 0: 256 colours
    Escrever16(saida, 1);
    Escrever16(saida, 8);
    Escrever32(saida, Tamanho);
    Escrever32(saida, 6 + 16);
    // Bitmap header: the height counts the colour rows and the mask rows.
    Escrever32(saida, Cabecalho);
    Escrever32(saida, Lado);
    Escrever32(saida, 2 * Lado);
    Escrever16(saida, 1);
    Escrever16(saida, 8);
    Escrever32(saida, 0);
    Escrever32(saida, Cor + Mascara);
    Escrever32(saida, 0);
    Escrever32(saida, 0);
    Escrever32(saida, Cores);
    Escrever32(saida, 0);
    for (QRgb cor : paleta)
        saida.append(char(qBlue(cor))).append(char(qGreen(cor))).append(char(qRed(cor))).append(char(0));
    // Rows from the bottom up, first the colours, then the mask (1 = transparent).
    for (int y = Lado - 1; y >= 0; --y)
        for (int x = 0; x < Lado; ++x) {
            const QRgb pixel = imagem.pixel(x, y);
            saida.append(char(Opaco(pixel) ? MaisProxima(paleta, pixel | 0xff000000u, 1) : 0));
        }
    for (int y = Lado - 1; y >= 0; --y)
        for (int byte = 0; byte < Lado / 8; ++byte) {
            unsigned bits = 0;
            for (int b = 0; b < 8; ++b)
                if (!Opaco(imagem.pixel(byte * 8 + b, y)))
                    bits |= 0x80u >> b;
            saida.append(char(bits));
        }
    return saida;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: GerarIcone <picture.svg> <icon.ico>\n");
        return 2;
    }
    QSvgRenderer desenho(QString::fromLocal8Bit(argv[1]));
    if (!desenho.isValid()) {
        std::fprintf(stderr, "GerarIcone: %s is not a picture\n", argv[1]);
        return 1;
    }
    QImage imagem(Lado, Lado, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    {
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        desenho.render(&pintor, QRectF(0, 0, Lado, Lado));
    }
    QFile arquivo(QString::fromLocal8Bit(argv[2]));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Icone(imagem)) < 0 || !arquivo.flush()) {
        std::fprintf(stderr, "GerarIcone: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
