// The designer's main window on the real widgets, offscreen, under Brazilian settings:
// the layout and the commands, the figures over the diagram following the keystrokes,
// Ok with its two lists and the report rows, the status bar, overflowing figures, the
// description's character set, and Novo, Abrir and Salvar through the real dialogs.
#include "DialogoArquivo.h"
#include "Ganchos.h"
#include "Modal.h"
#include "PrincipalJanela.h"
#include "Programa.h"
#include "Texto.h"
#include "TextosDesigner.h"

#include "Cp1252.h"
#include "Errors.h"
#include "FloatCheck.h"
#include "Format.h"
#include "Label.h"
#include "Legendas.h"
#include "ListView.h"
#include "LocaleGuard.h"
#include "MemoryData.h"
#include "Shell.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The twelve figures over the diagram, in captioning order.
QStringList Rotulos(const TfrmVorlane* f)
{
    QStringList r;
    for (const TLabel* l : {f->lbld, f->lble, f->lblp1, f->lblp2, f->lblD2, f->lblr2, f->lblf, f->lblr1, f->lblD1,
                            f->lblFSistema, f->lblTxObstrucao, f->lblFD1})
        r << l->Caption();
    return r;
}

// The same captions from the twelve numbers as "%n" shows them.
QStringList RotulosEsperados(const QStringList& n)
{
    return {"d = " + n[0],
            "e = " + n[1],
            "p = " + n[2],
            "p' = " + n[3],
            "D2 = " + n[4],
            "r2 = " + n[5],
            "f1 = " + n[6],
            "r1 = " + n[7],
            "D1 = " + n[8],
            U("Distância focal do sistema (F) = ") + n[9],
            U("Taxa de obstrução do secundário (Tx) = ") + n[10] + "%",
            U("Relação focal do sistema (F/D1) = ") + n[11]};
}

using TextosDesigner::Conicas;
const auto& CaptionsValores = TextosDesigner::Valores;

const QStringList ValoresExemplo = {"200,00", "53,75",  "31.415,93", "2.269,06", "1.600,00", "533,33", "800,00",
                                    "4,00",   "4,00",   "20,00",     "3.200,00", "16,00",    "600,00", "200,00",
                                    "200,00", "800,00", "26,88%",    "3,13",     "0,68"};

QStringList Linha(const QTreeWidgetItem* item)
{
    QStringList r;
    for (int c = 0; c < item->columnCount(); ++c)
        r << item->text(c);
    return r;
}

// A list as its item model holds it: one row of texts per row.
QList<QStringList> Conteudo(const TListView* lista)
{
    QList<QStringList> r;
    for (int k = 0; k < lista->Count(); ++k)
        r << Linha(lista->Item(k));
    return r;
}

QList<QStringList> Tabela(TRxMemoryData* t)
{
    QList<QStringList> r;
    for (t->First(); !t->Eof(); t->Next())
        r << QStringList{t->FieldByName(QStringLiteral("Descricao"))->AsString(),
                         t->FieldByName(QStringLiteral("Valor"))->AsString()};
    return r;
}

QByteArray Bytes(const TProjeto& p)
{
    unsigned char b[TamanhoProjeto];
    ProjetoParaBytes(p, b);
    return QByteArray(reinterpret_cast<const char*>(b), sizeof b);
}

QByteArray LerArquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double DoubleEm(const QByteArray& b, int offset)
{
    double v;
    std::memcpy(&v, b.constData() + offset, sizeof v);
    return v;
}

// A new design in the file layout: every figure 0, an empty title, two glare stops.
void ExpectProjetoNovo(const QByteArray& b)
{
    ASSERT_EQ(b.size(), 544);
    for (int offset = 0; offset < 184; offset += 8)
        EXPECT_EQ(DoubleEm(b, offset), 0) << "offset " << offset;
    EXPECT_EQ(b.at(184), 0);
    for (const int offset : {440, 448, 456, 464, 480, 488, 504, 512, 520, 528, 536})
        EXPECT_EQ(DoubleEm(b, offset), 0) << "offset " << offset;
    EXPECT_EQ(b.mid(472, 8), QByteArray(8, '\0'));
    EXPECT_EQ(b.mid(496, 2), QByteArray("\x02\0", 2));
}

// Where a figure's letters are inked, in the label's own coordinates: the label drawn
// alone, without any background.
QRect Tinta(TLabel* rotulo)
{
    QImage letras(rotulo->size(), QImage::Format_ARGB32_Premultiplied);
    letras.fill(Qt::transparent);
    rotulo->render(&letras, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect r;
    for (int y = 0; y < letras.height(); ++y)
        for (int x = 0; x < letras.width(); ++x)
            if (qAlpha(letras.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Sends one typed character, also one that has no key of its own.
void TeclarCaractere(QWidget* w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &release);
}

class PrincipalTest : public PrincipalJanelaTest {
protected:
    void Ok() { QTest::mouseClick(Janela->btnOk, Qt::LeftButton); }

    void EsperarCaixa(const char* texto)
    {
        ASSERT_EQ(Caixas.size(), 1u);
        EXPECT_EQ(Caixas[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(Caixas[0].Caption, QStringLiteral("Projeto Vorlane"));
        EXPECT_EQ(Caixas[0].Text, U(texto));
        // The cursor is back to normal before the box shows.
        EXPECT_FALSE(CursorNaCaixa[0]);
        Caixas.clear();
        CursorNaCaixa.clear();
    }

    void SemCaixas()
    {
        for (const auto& c : Caixas)
            ADD_FAILURE() << "unexpected box: " << c.Text.toStdString();
        Caixas.clear();
        CursorNaCaixa.clear();
    }

    void TearDown() override
    {
        SemCaixas();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        PrincipalJanelaTest::TearDown();
    }

    TDialogoVisto Abrir(const QString& nome)
    {
        return ResponderDialogo(Janela->OpenDialog1(), nome, [this] { Janela->actAbrir->trigger(); });
    }
    TDialogoVisto Salvar(const QString& nome)
    {
        return ResponderDialogo(Janela->SaveDialog1(), nome, [this] { Janela->actSalvar->trigger(); });
    }

    QTemporaryDir Pasta;
    QString Arquivo(const char* nome) const { return Pasta.filePath(QString::fromLatin1(nome)); }
};

// ---- the window as it opens ------------------------------------------------------------

TEST_F(PrincipalTest, CaptionsFitBesideTheirFieldsInTheWindowFont)
{
    TfrmVorlane* f = Janela.get();
    const struct {
        const TLabel* Legenda;
        const QWidget* Campo;
    } linhas[] = {
        {f->Label2, f->edtD1}, {f->Label3, f->edtfD}, {f->Label4, f->edty}, {f->Label5, f->edte}, {f->Label6, f->edti}};
    for (const auto& l : linhas) {
        EXPECT_TRUE(NaFonteDaJanela(l.Legenda));
        EXPECT_TRUE(CabeAntesDoCampo(l.Legenda, l.Campo));
    }
}

TEST_F(PrincipalTest, GammaStandsInTheMiddleOfTheBlanksOfItsCaption)
{
    TfrmVorlane* f = Janela.get();
    const TLabel* gama = f->Label7;
    EXPECT_EQ(gama->geometry().topLeft(), QPoint(121, 107));
    EXPECT_EQ(gama->height(), 19);
    EXPECT_EQ(QFontMetrics(gama->font()).height(), 19);

    // Where the blanks between the parentheses of "Coeficiente ampliação (     ):" lie.
    const QString legenda = f->Label4->Caption();
    const QFontMetricsF medida(f->Label4->font());
    const double inicio = f->Label4->x() +
                          medida.horizontalAdvance(legenda.left(legenda.indexOf(QLatin1Char('(')) + 1));
    const double fim = f->Label4->x() + medida.horizontalAdvance(legenda.left(legenda.indexOf(QLatin1Char(')'))));

    // The letter's ink as drawn.
    QImage imagem(gama->size(), QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    const_cast<TLabel*>(gama)->render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
    int esquerda = imagem.width(), direita = -1;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) > 128) {
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
            }
    ASSERT_GE(direita, esquerda) << "no letter drawn";
    const double meioTinta = gama->x() + (esquerda + direita + 1) / 2.0;
    EXPECT_NEAR(meioTinta, (inicio + fim) / 2, 1.0);
    EXPECT_GE(gama->x() + esquerda, inicio);
    EXPECT_LE(gama->x() + direita + 1, fim);
}

// The window and its γ are handed families this machine has, so that Qt finds each
// face at once instead of searching fontconfig's substitutes for a Windows name.
TEST_F(PrincipalTest, WindowAndGammaFontsNameInstalledFamilies)
{
    const QStringList instaladas = QFontDatabase::families();
    for (const QWidget* w : {static_cast<const QWidget*>(Janela.get()), static_cast<const QWidget*>(Janela->Label2),
                             static_cast<const QWidget*>(Janela->Label7)}) {
        EXPECT_TRUE(instaladas.contains(w->font().family())) << w->objectName().toStdString();
        EXPECT_EQ(QFontInfo(w->font()).family(), w->font().family()) << w->objectName().toStdString();
    }
}

// Building the window parses none of its icons; drawing it parses each icon it shows
// once (the eight tool buttons', Ok's and the field-diameter button's), however often.
TEST(PrincipalIcones, AreParsedWhenTheWindowIsFirstDrawn)
{
    QStringList lidos;
    SeeArtworkReads([&](const QString& arquivo) { lidos << arquivo; });
    TfrmVorlane janela;
    EXPECT_EQ(lidos, QStringList());
    janela.grab();
    EXPECT_EQ(lidos.size(), 10) << lidos.join(" ").toStdString();
    janela.grab();
    EXPECT_EQ(lidos.size(), 10) << lidos.join(" ").toStdString();
}

TEST_F(PrincipalTest, ListsEndJustAboveTheStatusBarAndThePanelsAtTheRightEdge)
{
    TfrmVorlane* f = Janela.get();
    const int barra = f->StatusBar1->geometry().top();
    // Below a 19-pixel menu bar the status bar starts at 514 - 34 - 19 - 19 = 442, 6
    // pixels under the lists' lower edge at 436; Qt's menu bar may differ by a pixel or two.
    for (const TListView* lista : {f->ListView2, f->ListView1}) {
        const int fim = lista->mapTo(f, QPoint(0, lista->height())).y();
        EXPECT_NEAR(barra - fim, 6, 2) << lista->objectName().toStdString();
    }
    // The diagram and the conic constants end 4 pixels from the right edge.
    for (const QWidget* w : {static_cast<QWidget*>(f->Panel1), static_cast<QWidget*>(f->ListView1)})
        EXPECT_EQ(f->width() - w->mapTo(f, QPoint(w->width(), 0)).x(), 4) << w->objectName().toStdString();
    EXPECT_EQ(f->ToolBar1->width(), f->width());
}

TEST_F(PrincipalTest, ComponentsSitAtTheirPlaces)
{
    TfrmVorlane* f = Janela.get();
    EXPECT_EQ(f->objectName(), QStringLiteral("frmVorlane"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Projeto Vorlane - Principal"));
    // 797 × 514 with the frame and caption bar, which Qt adds around this size.
    EXPECT_EQ(f->size(), QSize(789, 480));
    EXPECT_EQ(f->minimumSize(), f->size());
    EXPECT_EQ(f->maximumSize(), f->size());
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f->font().pointSize(), 8);
    const QPoint centro = f->screen()->availableGeometry().center();
    EXPECT_LE((f->frameGeometry().center() - centro).manhattanLength(), 40);

    const struct {
        const char* Nome;
        const char* Pai;
        QRect Lugar;
    } lugares[] = {
        {"GroupBox1", "AreaCliente", {5, 30, 241, 226}},
        {"Panel1", "AreaCliente", {250, 35, 535, 310}},
        {"ListView2", "AreaCliente", {5, 260, 241, 176}},
        {"ListView1", "AreaCliente", {250, 350, 535, 86}},
        {"edtTitulo", "GroupBox1", {7, 35, 227, 21}},
        {"edtD1", "GroupBox1", {143, 59, 91, 21}},
        {"edtfD", "GroupBox1", {143, 84, 91, 21}},
        {"edty", "GroupBox1", {143, 109, 91, 21}},
        {"edte", "GroupBox1", {143, 134, 91, 21}},
        {"edti", "GroupBox1", {143, 159, 68, 21}},
        {"btnDiametroCampo", "GroupBox1", {213, 159, 21, 21}},
        {"btnOk", "GroupBox1", {83, 194, 75, 25}},
        {"Image2", "Panel1", {2, 2, 531, 306}},
        {"lblf", "Panel1", {115, 191, 292, 14}},
        {"lbld", "Panel1", {197, 223, 210, 14}},
        {"lble", "Panel1", {409, 223, 59, 14}},
        {"lblp1", "Panel1", {115, 240, 80, 14}},
        {"lblp2", "Panel1", {197, 240, 270, 14}},
    };
    for (const auto& l : lugares) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(l.Nome));
        ASSERT_NE(w, nullptr) << l.Nome;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(l.Pai)) << l.Nome;
        EXPECT_EQ(w->geometry(), l.Lugar) << l.Nome;
    }
    EXPECT_EQ(f->ToolBar1->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(f->ToolBar1->height(), 28);
    EXPECT_EQ(f->ToolBar1->iconSize(), QSize(16, 16));
    EXPECT_EQ(f->StatusBar1->height(), 19);
    EXPECT_EQ(f->centralWidget()->objectName(), QStringLiteral("AreaCliente"));

    // Growing labels keep their anchor edge whatever they show.
    const struct {
        TLabel* Rotulo;
        int Borda; // left edge, or right edge for those growing to the left
        bool Esquerda;
        int Top;
    } ancoras[] = {{f->lblD1, 434, false, 11}, {f->lblD2, 191, true, 75},         {f->lblr1, 363, true, 41},
                   {f->lblr2, 166, true, 98},  {f->lblTxObstrucao, 9, false, 16}, {f->lblFSistema, 9, false, 29},
                   {f->lblFD1, 9, false, 42}};
    DigitarExemplo();
    for (const auto& a : ancoras) {
        const QRect g = a.Rotulo->geometry();
        EXPECT_EQ(a.Esquerda ? g.x() + g.width() : g.x(), a.Borda) << a.Rotulo->objectName().toStdString();
        EXPECT_EQ(g.y(), a.Top) << a.Rotulo->objectName().toStdString();
        EXPECT_EQ(a.Rotulo->parentWidget(), f->Panel1);
    }
    for (const TLabel* l : {f->lblf, f->lbld, f->lble, f->lblp1, f->lblp2})
        EXPECT_TRUE(l->alignment().testFlag(Qt::AlignHCenter)) << l->objectName().toStdString();
    const QFont figura = f->lblD1->font();
    EXPECT_EQ(figura.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(figura.pointSize(), 8);
    EXPECT_TRUE(figura.bold());
    EXPECT_TRUE(figura.italic());
    EXPECT_EQ(f->lblD1->palette().color(QPalette::WindowText), QColor(Qt::red));

    EXPECT_EQ(f->GroupBox1->title(), QStringLiteral(" Dados: "));
    const QStringList legendas = {U("Descrição:"),
                                  U("Diâmetro primário (D1):"),
                                  U("f/D do primário:"),
                                  U("Coeficiente ampliação (     ):"),
                                  U("Afastamento plano focal (e):"),
                                  U("Diâmetro do campo (i):"),
                                  U("γ")};
    const int topos[] = {20, 63, 88, 113, 138, 163, 107};
    int k = 0;
    for (const TLabel* l : {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7}) {
        EXPECT_EQ(l->Caption(), legendas[k]);
        EXPECT_EQ(l->y(), topos[k]);
        EXPECT_EQ(l->x(), k < 6 ? 7 : 121);
        ++k;
    }
    EXPECT_EQ(f->Label7->height(), 19);

    EXPECT_EQ(f->btnOk->text(), QStringLiteral("&Ok"));
    EXPECT_FALSE(f->btnOk->icon().isNull());
    EXPECT_FALSE(f->btnOk->autoDefault());
    EXPECT_FALSE(f->btnOk->isDefault());
    EXPECT_EQ(f->btnDiametroCampo->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(f->btnDiametroCampo->autoRaise());
    EXPECT_FALSE(f->btnDiametroCampo->icon().isNull());
    EXPECT_EQ(f->edtTitulo->maxLength(), 255);

    const auto colunas = [](const TListView* l) {
        QStringList r;
        for (int c = 0; c < l->columnCount(); ++c) {
            const Qt::Alignment a = Qt::Alignment(l->headerItem()->textAlignment(c)) & Qt::AlignHorizontal_Mask;
            r << QStringLiteral("%1 %2 %3").arg(l->headerItem()->text(c)).arg(l->columnWidth(c)).arg(int(a));
        }
        return r;
    };
    EXPECT_EQ(colunas(f->ListView2),
              (QStringList{U("Descrição 160 %1").arg(int(Qt::AlignLeft)), U("Valor 57 %1").arg(int(Qt::AlignRight))}));
    EXPECT_EQ(colunas(f->ListView1), (QStringList{U("Descrição 233 %1").arg(int(Qt::AlignLeft)),
                                                  U("Clássico 93 %1").arg(int(Qt::AlignHCenter)),
                                                  U("Dall-Kirkham 93 %1").arg(int(Qt::AlignHCenter)),
                                                  U("Ritchey-Chrétien 93 %1").arg(int(Qt::AlignHCenter))}));

    // The result rows table: open and empty, with its two persistent fields.
    ASSERT_NE(f->findChild<TRxMemoryData*>(QStringLiteral("dtDados")), nullptr);
    EXPECT_TRUE(f->dtDados->Active());
    EXPECT_TRUE(f->dtDados->IsEmpty());
    EXPECT_EQ(f->findChild<TField*>(QStringLiteral("dtDadosDescricao")), f->dtDadosDescricao);
    EXPECT_EQ(f->findChild<TField*>(QStringLiteral("dtDadosValor")), f->dtDadosValor);
    EXPECT_EQ(f->dtDadosDescricao->FieldName(), QStringLiteral("Descricao"));
    EXPECT_EQ(f->dtDadosDescricao->Size(), 255);
    EXPECT_EQ(f->dtDadosValor->FieldName(), QStringLiteral("Valor"));
    EXPECT_EQ(f->dtDadosValor->Size(), 20);

    // Both file dialogs: one filter, the extension added, the program folder, names
    // that do not exist accepted, no question before replacing.
    for (QFileDialog* d : {f->OpenDialog1(), f->SaveDialog1()}) {
        EXPECT_EQ(d->parent(), f);
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Arquivo vrl (*.vrl)")});
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("vrl"));
        EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(QDir(d->directory()), QDir(ProgramFolder()));
    }
    EXPECT_EQ(f->OpenDialog1()->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(f->SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(f->SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));
}

// The largest difference of the three channels of two pixels.
int Diferenca(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The diagram's picture drawn whole, or only its ground ("fundo"), at the size shown.
QImage DesenhoDoSvg(QSvgRenderer* svg, QSize tamanho, bool soOChao)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::black);
    QPainter pintor(&imagem);
    if (soOChao) {
        const QString chao = QStringLiteral("fundo");
        pintor.setWindow(svg->viewBox());
        svg->render(&pintor, chao, svg->boundsOnElement(chao));
    } else {
        svg->render(&pintor);
    }
    return imagem;
}

// A design as a telescope maker types it: D1, f/D1, γ, e, i.
struct TProjetoDesenhado {
    const char* D1;
    const char* fD;
    const char* Gama;
    const char* e;
    const char* i;
};

std::ostream& operator<<(std::ostream& os, const TProjetoDesenhado& p)
{
    return os << "D1 " << p.D1 << ", f/D1 " << p.fD << ", gamma " << p.Gama << ", e " << p.e << ", i " << p.i;
}

// Designs that telescope makers enter: all fields 0, the worked example, D1 1 000 at
// f/D1 5 (r1 = 10.000,00), r1 = 304.691,14, r1 below 1.000, and every corner of D1
// 50..2 000, f/D1 2..20, gamma 2..6, e 0..500, i 0..60.
std::vector<TProjetoDesenhado> ProjetosDesenhados()
{
    std::vector<TProjetoDesenhado> r = {{"0", "0", "0", "0", "0"},         {"200", "4", "4", "200", "20"},
                                        {"1000", "5", "4", "200", "20"},   {"152345,57", "1", "4", "200", "20"},
                                        {"200", "2", "4", "200", "20"},    {"150", "3", "3", "100", "30"},
                                        {"100", "4,5", "2,5", "50", "10"}, {"600", "3", "5", "350", "40"}};
    for (const char* D1 : {"50", "2000"})
        for (const char* fD : {"2", "20"})
            for (const char* Gama : {"2", "6"})
                for (const char* e : {"0", "500"})
                    for (const char* i : {"0", "60"})
                        r.push_back({D1, fD, Gama, e, i});
    return r;
}

// Where a figure's letters are inked, in the picture's coordinates.
QRect TintaNoDesenho(const TfrmVorlane* f, TLabel* rotulo)
{
    return Tinta(rotulo).translated(rotulo->pos() - f->Image2->pos());
}

// Whether a point lies within `folga` pixels of any figure's letters.
bool PertoDasLetras(const QList<QRect>& letras, QPointF ponto, int folga)
{
    for (const QRect& r : letras)
        if (QRectF(r.adjusted(-folga, -folga, folga + 1, folga + 1)).contains(ponto))
            return true;
    return false;
}

// The longest run of points along a line, each one pixel further in x and not near any
// figure's letters, where the picture shows only its ground; and where that run starts.
int MaiorLacuna(const QImage& desenho, const QImage& fundo, const QList<QRect>& letras, QPointF de, QPointF ate,
                double& inicio)
{
    int maior = 0, corrida = 0;
    const int passos = static_cast<int>(std::fabs(ate.x() - de.x()));
    for (int k = 0; k <= passos; ++k) {
        const QPointF p = de + (ate - de) * (double(k) / passos);
        const QPoint pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
        if (PertoDasLetras(letras, p, 3) || Diferenca(desenho.pixel(pixel), fundo.pixel(pixel)) > 40) {
            corrida = 0;
            continue;
        }
        if (++corrida > maior) {
            maior = corrida;
            inicio = p.x() - (corrida - 1) * (ate.x() - de.x()) / passos;
        }
    }
    return maior;
}

// Every figure over the diagram lies on plain ground, with a pixel of it all round: no
// ray, outline or dimension line runs through its letters or touches them, whatever the
// design; and the lines break only where letters are, no further than the letters need.
TEST_F(PrincipalTest, NoLineOfTheDiagramCrossesAFigure)
{
    TfrmVorlane* f = Janela.get();
    QSvgRenderer* svg = f->Image2->renderer();
    ASSERT_TRUE(svg->elementExists(QStringLiteral("fundo")));
    const QImage fundo = DesenhoDoSvg(svg, f->Image2->size(), true);
    const QImage inteiro = DesenhoDoSvg(svg, f->Image2->size(), false);
    const QList<TLabel*> figuras = {f->lbld, f->lble,  f->lblp1, f->lblp2,       f->lblD2,          f->lblr2,
                                    f->lblf, f->lblr1, f->lblD1, f->lblFSistema, f->lblTxObstrucao, f->lblFD1};
    // The rays that run past the figures: from the primary's rim to the secondary, past
    // r1 and D2 (drawn whole), and on to the primary's focus, past r2 (dashed).
    const QPointF aro(396.9, 9), secundario(192, 83.33), foco(113, 112);

    for (const TProjetoDesenhado& projeto : ProjetosDesenhados()) {
        SCOPED_TRACE(::testing::Message() << projeto);
        Digitar(f->edtD1, QString::fromUtf8(projeto.D1));
        Digitar(f->edtfD, QString::fromUtf8(projeto.fD));
        Digitar(f->edty, QString::fromUtf8(projeto.Gama));
        Digitar(f->edte, QString::fromUtf8(projeto.e));
        Digitar(f->edti, QString::fromUtf8(projeto.i));
        const QImage desenho = f->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(desenho.size(), f->Image2->size());

        QList<QRect> letras;
        for (TLabel* l : figuras) {
            const QRect tinta = TintaNoDesenho(f, l);
            ASSERT_FALSE(tinta.isEmpty()) << l->objectName().toStdString();
            letras << tinta;
            const QRect texto = tinta.adjusted(-1, -1, 1, 1);
            ASSERT_TRUE(desenho.rect().contains(texto)) << l->objectName().toStdString();
            int tocados = 0;
            QPoint primeiro;
            for (int y = texto.top(); y <= texto.bottom(); ++y)
                for (int x = texto.left(); x <= texto.right(); ++x)
                    if (Diferenca(desenho.pixel(x, y), fundo.pixel(x, y)) > 8 && tocados++ == 0)
                        primeiro = {x, y};
            EXPECT_EQ(tocados, 0) << '"' << l->Caption().toStdString() << "\" over " << texto.x() << ", " << texto.y()
                                  << ", " << texto.width() << " x " << texto.height() << ": " << tocados
                                  << " pixels drawn on, the first at " << primeiro.x() << ", " << primeiro.y() << " in "
                                  << QColor(desenho.pixel(primeiro)).name().toStdString();
        }

        // Away from the letters the picture is drawn whole.
        int apagados = 0;
        QPoint primeiro;
        for (int y = 0; y < desenho.height(); ++y)
            for (int x = 0; x < desenho.width(); ++x)
                if (!PertoDasLetras(letras, QPointF(x + 0.5, y + 0.5), 2) &&
                    Diferenca(desenho.pixel(x, y), inteiro.pixel(x, y)) > 8 && apagados++ == 0)
                    primeiro = {x, y};
        EXPECT_EQ(apagados, 0) << "pixels away from the figures differ from the picture, the first at " << primeiro.x()
                               << ", " << primeiro.y();

        // And the rays past the figures run unbroken there (a dash's gap aside).
        double inicio = 0;
        const int solido = MaiorLacuna(desenho, fundo, letras, secundario + QPointF(4, -1.5), aro - QPointF(4, -1.5),
                                       inicio);
        EXPECT_EQ(solido, 0) << "the ray from the rim to the secondary breaks at x " << inicio << " for " << solido
                             << " pixels";
        const int tracejado = MaiorLacuna(desenho, fundo, letras, foco + QPointF(4, -1.5),
                                          secundario - QPointF(4, -1.5), inicio);
        EXPECT_LE(tracejado, 4) << "the dashed ray to the focus breaks at x " << inicio << " for " << tracejado
                                << " pixels";
    }
}

TEST_F(PrincipalTest, OpensOnTheResetDesignWithZeroFigures)
{
    TfrmVorlane* f = Janela.get();
    ExpectProjetoNovo(Bytes(Projeto));

    EXPECT_EQ(QApplication::focusWidget(), f->edtTitulo);
    EXPECT_TRUE(f->edtTitulo->text().isEmpty());
    EXPECT_EQ(Rotulos(f), RotulosEsperados(QStringList(12, QStringLiteral("0,00"))));
    for (TCurrencyEdit* c : {f->edtD1, f->edtfD, f->edty, f->edte, f->edti}) {
        EXPECT_EQ(c->text(), QStringLiteral("0,00")) << c->objectName().toStdString();
        c->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    }
    EXPECT_EQ(f->ListView1->Count(), 0);
    EXPECT_EQ(f->ListView2->Count(), 0);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    // Ok on the empty design.
    f->btnOk->click();
    EXPECT_EQ(Conteudo(f->ListView1),
              (QList<QStringList>{{U(Conicas[0]), "-1,00", "0,00", "0,00"}, {U(Conicas[1]), "-1,00", "0,00", "0,00"}}));
    ASSERT_EQ(f->ListView2->Count(), 19);
    for (int k = 0; k < 19; ++k)
        EXPECT_EQ(f->ListView2->Item(k)->text(1), k == 16 ? QStringLiteral("0,00%") : QStringLiteral("0,00"));
}

TEST_F(PrincipalTest, TabRunsThroughTheInputsOkAndTheLists)
{
    QWidget* const ordem[] = {Janela->edtD1, Janela->edtfD,     Janela->edty,      Janela->edte,     Janela->edti,
                              Janela->btnOk, Janela->ListView2, Janela->ListView1, Janela->edtTitulo};
    ASSERT_EQ(QApplication::focusWidget(), Janela->edtTitulo);
    for (QWidget* seguinte : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), seguinte) << seguinte->objectName().toStdString();
    }
}

// ---- commands ---------------------------------------------------------------------------

TEST_F(PrincipalTest, OneActionListServesMenuToolBarAndPopup)
{
    TfrmVorlane* f = Janela.get();
    const struct {
        QAction* Acao;
        const char* Nome;
        const char* Caption;
        const char* Dica; // null: none
        int Imagem;       // -1: none
        QKeySequence Atalho;
    } acoes[] = {
        {f->actNovo, "actNovo", "&Novo", "Novo", 0, QKeySequence(QStringLiteral("Ctrl+N"))},
        {f->actAbrir, "actAbrir", "&Abrir", "Abre arquivo", 2, QKeySequence(QStringLiteral("Ctrl+O"))},
        {f->actSalvar, "actSalvar", "&Salvar", "Salva em arquivo", 1, QKeySequence(QStringLiteral("Ctrl+S"))},
        {f->actPreview, "actPreview", "&Preview", "Visualizar impressão", 5, QKeySequence(QStringLiteral("Ctrl+P"))},
        {f->actConfigurarImpressora, "actConfigurarImpressora", "&Configurar impressora", "Confirgura impressora", 3,
         QKeySequence()},
        {f->actImprimir, "actImprimir", "Imprimir", "Imprime", 4, QKeySequence()},
        {f->actSair, "actSair", "Sair", "Sair do programa", 7, QKeySequence(QStringLiteral("Ctrl+Q"))},
        {f->actDefletor, "actDefletor", "&Defletor", "Abre formulário de projeto do defletor", 10,
         QKeySequence(QStringLiteral("Ctrl+D"))},
        {f->actFlecha, "actFlecha", "&Flecha", "Abre o formulário das flechas", 9,
         QKeySequence(QStringLiteral("Ctrl+F"))},
        {f->actSobre, "actSobre", "Sobre...", nullptr, -1, QKeySequence()},
    };
    ASSERT_EQ(f->ImageList1.size(), 11);
    for (const QIcon& imagem : f->ImageList1)
        EXPECT_FALSE(imagem.pixmap(16, 16).isNull());
    for (const auto& a : acoes) {
        ASSERT_EQ(f->findChild<QAction*>(QString::fromLatin1(a.Nome)), a.Acao) << a.Nome;
        EXPECT_EQ(a.Acao->parent(), f->ActionList1);
        EXPECT_EQ(a.Acao->text(), U(a.Caption)) << a.Nome;
        if (a.Dica) {
            EXPECT_EQ(a.Acao->toolTip(), U(a.Dica)) << a.Nome;
        }
        EXPECT_TRUE(a.Acao->statusTip().isEmpty()) << a.Nome;
        EXPECT_EQ(a.Acao->shortcut(), a.Atalho) << a.Nome;
        if (a.Imagem >= 0) {
            EXPECT_EQ(a.Acao->icon().cacheKey(), f->ImageList1.at(a.Imagem).cacheKey()) << a.Nome;
        } else {
            EXPECT_TRUE(a.Acao->icon().isNull()) << a.Nome;
        }
        EXPECT_TRUE(a.Acao->isEnabled()) << a.Nome;
    }

    const auto nomes = [](const QList<QAction*>& lista) {
        QStringList r;
        for (const QAction* a : lista)
            r << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return r;
    };
    EXPECT_EQ(f->menuBar(), f->MainMenu1);
    QStringList menus;
    for (const QAction* a : f->MainMenu1->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Arquivo", "&Componentes", "&Ajuda"}));
    EXPECT_EQ(nomes(f->Arquivo1->actions()), (QStringList{"actNovo", "|", "actAbrir", "actSalvar", "|", "actPreview",
                                                          "actConfigurarImpressora", "actImprimir", "|", "actSair"}));
    EXPECT_EQ(nomes(f->Componentes1->actions()), (QStringList{"actDefletor", "actFlecha"}));
    EXPECT_EQ(nomes(f->Ajuda1->actions()), QStringList{"actSobre"});
    EXPECT_EQ(nomes(f->PopupMenu1->actions()), (QStringList{"actDefletor", "actFlecha"}));
    EXPECT_EQ(nomes(f->ToolBar1->actions()),
              (QStringList{"actNovo", "|", "actAbrir", "actSalvar", "|", "actImprimir", "|", "actPreview", "|",
                           "actDefletor", "actFlecha", "|", "actSair"}));

    const struct {
        const char* Botao;
        QAction* Acao;
    } botoes[] = {{"btnNovo", f->actNovo},         {"btnAbrirArquivo", f->actAbrir}, {"btnSalvarArquivo", f->actSalvar},
                  {"btnImprimir", f->actImprimir}, {"btnPreview", f->actPreview},    {"ToolButton1", f->actDefletor},
                  {"ToolButton4", f->actFlecha},   {"btnSair", f->actSair}};
    for (const auto& b : botoes) {
        auto* botao = f->ToolBar1->findChild<QToolButton*>(QString::fromLatin1(b.Botao));
        ASSERT_NE(botao, nullptr) << b.Botao;
        EXPECT_EQ(botao->defaultAction(), b.Acao) << b.Botao;
        EXPECT_EQ(botao->toolTip(), b.Acao->toolTip()) << b.Botao;
        EXPECT_TRUE(botao->autoRaise()) << b.Botao;
        EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus) << b.Botao;
    }

    // A right click on the diagram opens the pop-up menu.
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(100, 100), f->Image2->mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(f->Image2, &clique);
    EXPECT_TRUE(f->PopupMenu1->isVisible());
    f->PopupMenu1->hide();
}

TEST_F(PrincipalTest, ShortcutsRunTheirCommandsWhileTheWindowIsActive)
{
    TfrmVorlane* f = Janela.get();
    Digitar(f->edtD1, QStringLiteral("200"));

    // Ctrl+N from a field: the new design.
    QTest::keyClick(f->edtD1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Projeto.D1, 0);
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 0,00"));

    // Ctrl+O and Ctrl+S show their dialogs; cancelling them changes nothing.
    const auto atalho = [&](Qt::Key tecla) { QTest::keyClick(f->edtfD, tecla, Qt::ControlModifier); };
    EXPECT_TRUE(ResponderDialogo(f->OpenDialog1(), QString(), [&] { atalho(Qt::Key_O); }).Mostrado);
    EXPECT_TRUE(ResponderDialogo(f->SaveDialog1(), QString(), [&] { atalho(Qt::Key_S); }).Mostrado);

    // Alt+O presses Ok; Enter in a field does not.
    Digitar(f->edtD1, QStringLiteral("100"));
    QTest::keyClick(f->edtD1, Qt::Key_Return);
    EXPECT_EQ(f->ListView2->Count(), 0);
    QTest::keyClick(f->edtD1, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->ListView2->Count() == 19; }, 2000));
    EXPECT_EQ(f->ListView2->Item(0)->text(1), QStringLiteral("100,00"));

    // Ctrl+Q closes the window, which is what ends the program.
    EXPECT_TRUE(f->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTest::keyClick(f->edtD1, Qt::Key_Q, Qt::ControlModifier);
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_FALSE(f->isVisible());
}

// ---- live computation -------------------------------------------------------------------

// A figure whose eighteenth significant digit is a true half rounds it away from zero,
// over the diagram and in the value list alike.
TEST_F(PrincipalTest, AHalfAtTheEighteenthDigitShowsRoundedUp)
{
    TfrmVorlane* f = Janela.get();
    Projeto.D1 = 0.125;
    Projeto.fD = 1681065589805336;
    Projeto.Gama = -0.8245613381731871;
    Projeto.e = 841.54;
    Projeto.i = 1e17;
    f->CalcularProjeto();
    EXPECT_TRUE(f->lblr2->Caption().startsWith(QStringLiteral("r2 = "))) << f->lblr2->Caption().toStdString();
    EXPECT_TRUE(f->lblr2->Caption().endsWith(QStringLiteral("934,63"))) << f->lblr2->Caption().toStdString();
    f->MontarResultados();
    const QTreeWidgetItem* r2 = f->ListView2->Item(5);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->text(0), U(CaptionsValores[5]));
    EXPECT_EQ(r2->text(1), f->lblr2->Caption().mid(5));
}

TEST_F(PrincipalTest, WorkedExampleFollowsTheKeystrokesAndOkFillsTheLists)
{
    TfrmVorlane* f = Janela.get();
    // Typed in another order than the fields'.
    Digitar(f->edte, QStringLiteral("200"));
    EXPECT_EQ(f->lble->Caption(), QStringLiteral("e = 200,00"));
    Digitar(f->edti, QStringLiteral("20"));
    Digitar(f->edty, QStringLiteral("4"));
    Digitar(f->edtD1, QStringLiteral("20"));
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 20,00"));
    QTest::keyClick(f->edtD1, Qt::Key_0);
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 200,00"));
    EXPECT_EQ(f->lblf->Caption(), QStringLiteral("f1 = 0,00"));
    Digitar(f->edtfD, QStringLiteral("4"));

    EXPECT_EQ(Rotulos(f), RotulosEsperados({"600,00", "200,00", "200,00", "800,00", "53,75", "533,33", "800,00",
                                            "1.600,00", "200,00", "3.200,00", "26,88", "16,00"}));
    EXPECT_EQ(Projeto.Sag1, 3.125);
    EXPECT_NEAR(Projeto.Sag2, 0.677124, 1e-6);
    EXPECT_NEAR(Projeto.AreaPrimario, 31415.93, 0.005);
    EXPECT_NEAR(Projeto.AreaSecundario, 2269.06, 0.005);
    EXPECT_EQ(Projeto.Tx, 26.875);

    // Nothing but the labels follows the typing.
    EXPECT_EQ(f->ListView2->Count(), 0);
    EXPECT_TRUE(f->dtDados->IsEmpty());
    EXPECT_EQ(Projeto.b1Classico, 0);

    Ok();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QList<QStringList> valores;
    for (int k = 0; k < 19; ++k)
        valores << QStringList{U(CaptionsValores[k]), ValoresExemplo[k]};
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(Conteudo(f->ListView1), (QList<QStringList>{{U(Conicas[0]), "-1,00", "-0,71", "-1,04"},
                                                          {U(Conicas[1]), "-2,78", "0,00", "-3,17"}}));
    EXPECT_EQ(Tabela(f->dtDados), valores);
    EXPECT_EQ(Projeto.b1Classico, -1);
    EXPECT_EQ(Projeto.b2DallKirkham, 0);
    EXPECT_NEAR(Projeto.b1RitcheyChretien, -1.041666, 1e-6);
    EXPECT_NEAR(Projeto.b2RitcheyChretien, -3.172839, 1e-6);

    // The focus went to the value list, which selected its first row.
    EXPECT_TRUE(f->ListView2->hasFocus());
    EXPECT_EQ(f->ListView2->Selected(), f->ListView2->Item(0));
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[0]));

    // Ok again rebuilds the same rows; Ok never changes a label.
    const QStringList rotulos = Rotulos(f);
    Ok();
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(f->ListView1->Count(), 2);
    EXPECT_EQ(Tabela(f->dtDados), valores);
    EXPECT_EQ(Rotulos(f), rotulos);

    // An input change moves the labels only.
    Digitar(f->edtD1, QStringLiteral("300"));
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 300,00"));
    EXPECT_EQ(f->lblf->Caption(), QStringLiteral("f1 = 1.200,00"));
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(Tabela(f->dtDados), valores);
    EXPECT_NEAR(Projeto.b1RitcheyChretien, -1.041666, 1e-6);
}

TEST_F(PrincipalTest, DegenerateDesignsShowZeroWhereADenominatorIsZero)
{
    const struct {
        const char *D1, *fD, *y;
        QStringList Numeros; // d e p p' D2 r2 f1 r1 D1 F Tx F/D1
    } casos[] = {
        {"200",
         "4",
         "1",
         {"300,00", "200,00", "500,00", "500,00", "132,50", "0,00", "800,00", "1.600,00", "200,00", "800,00", "66,25",
          "4,00"}},
        {"0",
         "4",
         "4",
         {"-40,00", "200,00", "40,00", "160,00", "0,00", "106,67", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const auto& c : casos) {
        Digitar(Janela->edte, QStringLiteral("200"));
        Digitar(Janela->edti, QStringLiteral("20"));
        Digitar(Janela->edtD1, QString::fromLatin1(c.D1));
        Digitar(Janela->edtfD, QString::fromLatin1(c.fD));
        Digitar(Janela->edty, QString::fromLatin1(c.y));
        EXPECT_EQ(Rotulos(Janela.get()), RotulosEsperados(c.Numeros)) << "D1 " << c.D1 << " gamma " << c.y;
    }
    EXPECT_EQ(Projeto.Sag1, 0);
    Digitar(Janela->edtD1, QStringLiteral("200"));
    Digitar(Janela->edty, QStringLiteral("1"));
    EXPECT_EQ(Projeto.Sag2, 0);
    EXPECT_EQ(Projeto.D2, 132.5);
}

TEST_F(PrincipalTest, FieldsFeedTheRecordAsTheyReadAndFollowTheRegionalSettings)
{
    TfrmVorlane* f = Janela.get();
    Digitar(f->edtD1, QStringLiteral("1.000"));
    EXPECT_EQ(Projeto.D1, 1000);
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 1.000,00"));
    QTest::keyClicks(f->edtD1, QStringLiteral(",555")); // the third decimal is refused
    EXPECT_EQ(Projeto.D1, 1000.55);
    f->edtfD->setFocus();
    EXPECT_EQ(f->edtD1->text(), QStringLiteral("1.000,55"));

    // Emptied, or a lone minus: 0, recomputed.
    Digitar(f->edtD1, QString());
    EXPECT_EQ(Projeto.D1, 0);
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 0,00"));
    QTest::keyClicks(f->edtD1, QStringLiteral("-"));
    EXPECT_EQ(Projeto.D1, 0);
    QTest::keyClicks(f->edtD1, QStringLiteral("7"));
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = -7,00"));

    // Separators of the user's settings.
    LocaleGuard ingles(QLocale(QLocale::English, QLocale::UnitedStates));
    Digitar(f->edtD1, QStringLiteral("1234.5"));
    EXPECT_EQ(Projeto.D1, 1234.5);
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 1,234.50"));
}

TEST_F(PrincipalTest, FillingTheFieldsRoundsOnlyWhereTheTextChanges)
{
    TfrmVorlane* f = Janela.get();
    Digitar(f->edtfD, QStringLiteral("4"));
    Projeto.D1 = 123.456;
    f->PreencherCampos();
    EXPECT_EQ(f->edtD1->text(), QStringLiteral("123,46"));
    EXPECT_EQ(Projeto.D1, 123.46);
    EXPECT_EQ(f->lblf->Caption(), QStringLiteral("f1 = 493,84"));
    // The text stays the same: no change event, the figure stays as it was.
    Projeto.D1 = 123.456;
    f->PreencherCampos();
    EXPECT_EQ(Projeto.D1, 123.456);
}

// ---- the status bar ---------------------------------------------------------------------

TEST_F(PrincipalTest, StatusBarFollowsBothLists)
{
    TfrmVorlane* f = Janela.get();
    // Empty lists select nothing.
    f->ListView2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->ListView2->Selected(), nullptr);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    DigitarExemplo();
    Ok();
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[0]));
    QTest::keyClick(f->ListView2, Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[1]));

    QTest::keyClick(f->ListView2, Qt::Key_Tab);
    ASSERT_TRUE(f->ListView1->hasFocus());
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[0]));
    QTest::keyClick(f->ListView1, Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[1]));

    // Leaving empties the bar; a row that loses its selection shows its caption.
    f->edtTitulo->setFocus();
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
    f->ListView2->clearSelection();
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[1]));

    // Coming back shows the row still selected.
    f->ListView1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[1]));

    // Hovering the menus leaves the bar alone.
    f->MainMenu1->setActiveAction(f->Arquivo1->menuAction());
    ASSERT_TRUE(f->Arquivo1->isVisible());
    f->Arquivo1->setActiveAction(f->actAbrir);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[1]));
    f->Arquivo1->hide();
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[1]));

    // Ok with the focus already in the value list: no enter, so no row selected.
    f->ListView2->setFocus(Qt::TabFocusReason);
    f->btnOk->click();
    EXPECT_TRUE(f->ListView2->hasFocus());
    EXPECT_EQ(f->ListView2->Selected(), nullptr);
    EXPECT_EQ(f->ListView2->Count(), 19);
}

// Removed rows are nobody's selection change: the bar never shows the caption of a row
// that is gone, and keeps whatever else it showed.
TEST_F(PrincipalTest, StatusBarNeverShowsTheCaptionOfARowThatIsGone)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Ok();
    Salvar(Arquivo("exemplo.vrl"));
    QTest::keyClick(f->windowHandle(), Qt::Key_Down);
    QTest::keyClick(f->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[2]));
    ClicarNaJanela(f->edtD1);
    ASSERT_TRUE(f->edtD1->hasFocus());
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    QTest::keyClick(f->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f->ListView1->Count(), 0);
    EXPECT_EQ(f->ListView2->Count(), 0);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    // Abrir with the focus outside the lists, after a row was left selected.
    Ok();
    QTest::keyClick(f->windowHandle(), Qt::Key_Down);
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(f->ListView1->hasFocus());
    ClicarNaJanela(f->edtTitulo);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
    Abrir(Arquivo("exemplo.vrl"));
    EXPECT_EQ(f->ListView2->Count(), 19);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    // The bar showed a row of a list that is cleared: it empties with it.
    f->ListView2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[0]));
    QTest::keyClick(f->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f->ListView2->hasFocus());
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());

    // Ok while the value list keeps the focus: no row selected, and the bar empty.
    Ok();
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(f->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[1]));
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(f->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[1]));
    f->btnOk->click();
    EXPECT_EQ(f->ListView2->Selected(), nullptr);
    EXPECT_TRUE(f->StatusBar1->currentMessage().isEmpty());
    // A row unselected from code still shows its caption.
    QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(f->ListView1->hasFocus());
    f->edtTitulo->setFocus();
    f->ListView1->clearSelection();
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(Conicas[0]));
}

TEST_F(PrincipalTest, ValueLongerThanTwentyCharactersIsCutOnlyInTheTable)
{
    Digitar(Janela->edtD1, QStringLiteral("10000000000000"));
    Ok();
    EXPECT_EQ(Janela->ListView2->Item(0)->text(1), QStringLiteral("10.000.000.000.000,00"));
    Janela->dtDados->First();
    EXPECT_EQ(Janela->dtDadosValor->AsString(), QStringLiteral("10.000.000.000.000,0"));
    EXPECT_EQ(Janela->dtDadosDescricao->AsString(), U(CaptionsValores[0]));
}

// ---- overflows --------------------------------------------------------------------------

void SemInfinitos(const TfrmVorlane* f)
{
    QStringList textos = Rotulos(f);
    for (const TListView* l : {f->ListView1, f->ListView2})
        for (const QStringList& linha : Conteudo(l))
            textos << linha;
    for (const QString& t : textos)
        EXPECT_FALSE(t.contains(QStringLiteral("INF"), Qt::CaseInsensitive) ||
                     t.contains(QStringLiteral("NAN"), Qt::CaseInsensitive))
            << t.toStdString();
}

TEST_F(PrincipalTest, OverflowInTheFirstStepStoresNothingAndKeepsTheLabels)
{
    TfrmVorlane* f = Janela.get();
    Digitar(f->edtfD, QStringLiteral("1e200"));
    Digitar(f->edtD1, QStringLiteral("1e20"));
    SemCaixas();
    const QStringList antes = Rotulos(f);
    const double f1 = Projeto.f1;
    ASSERT_EQ(f1, 1e220);

    QTest::keyClick(f->edtD1, Qt::Key_0); // D1 1e200: f1 leaves the range of a double
    EsperarCaixa("Floating point overflow.");
    EXPECT_EQ(Projeto.D1, 1e200);
    EXPECT_EQ(Projeto.f1, f1);
    EXPECT_EQ(Rotulos(f), antes);
    SemInfinitos(f);

    // The window goes on: the next keystroke computes again.
    QTest::keyClick(f->edtD1, Qt::Key_Backspace);
    SemCaixas();
    EXPECT_EQ(f->lblD1->Caption(), antes[8]);
    Digitar(f->edtfD, QStringLiteral("4"));
    EXPECT_EQ(Projeto.f1, 4e20);
    EXPECT_NE(Rotulos(f), antes);
}

TEST_F(PrincipalTest, OverflowInALaterStepKeepsTheEarlierSteps)
{
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Digitar(f->edtD1, QStringLiteral("1e20"));
    const QStringList antes = Rotulos(f);
    const double area = Projeto.AreaPrimario;
    SemCaixas();

    // D1 1e200: every step up to the sagittas fits, the primary's area does not.
    QTest::keyClick(f->edtD1, Qt::Key_0);
    EsperarCaixa("Floating point overflow.");
    EXPECT_EQ(Projeto.f1, 4e200);
    EXPECT_EQ(Projeto.F, 1.6e201);
    EXPECT_EQ(Projeto.r1, 8e200);
    EXPECT_EQ(Projeto.Sag1, CalcularFlecha(1e200, 8e200));
    EXPECT_EQ(Projeto.Sag2, CalcularFlecha(Projeto.D2, Projeto.r2));
    EXPECT_EQ(Projeto.AreaPrimario, area);
    EXPECT_EQ(Rotulos(f), antes);
    SemInfinitos(f);
}

TEST_F(PrincipalTest, OkThatOverflowsKeepsTheListsAndTheFocus)
{
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Ok();
    const auto valores = Conteudo(f->ListView2);
    const auto constantes = Conteudo(f->ListView1);
    const double b1RC = Projeto.b1RitcheyChretien;

    // γ 1e-160 with no field fits every first-order step; in the Ritchey-Chrétien b1,
    // 2p / (γ² d) does not fit.
    Digitar(f->edti, QString());
    Digitar(f->edty, QStringLiteral("1e-160"));
    SemCaixas();
    f->btnOk->click();
    EsperarCaixa("Floating point overflow.");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->edty->hasFocus());
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(Conteudo(f->ListView1), constantes);
    EXPECT_EQ(Tabela(f->dtDados), valores);
    // The Dall-Kirkham b1 came first and stays stored; the rest are the last Ok's.
    EXPECT_EQ(Projeto.b1DallKirkham, 0);
    EXPECT_EQ(Projeto.b1RitcheyChretien, b1RC);
}

TEST_F(PrincipalTest, ErrorInsideAFieldAssignmentComesOutOfTheAssignment)
{
    TfrmVorlane* f = Janela.get();
    // The D1 field's change event overflows in the primary's area: filling stops there.
    Projeto.D1 = 1e200;
    Projeto.fD = 4;
    EXPECT_THROW(f->PreencherCampos(), EOverflow);
    EXPECT_TRUE(f->edtfD->EditText().isEmpty());
    EXPECT_EQ(Projeto.fD, 4);
    EXPECT_TRUE(Caixas.empty());

    // Set from code outside any fill, the same error is shown.
    f->edtD1->SetValue(2e200);
    EsperarCaixa("Floating point overflow.");
}

// ---- the description --------------------------------------------------------------------

TEST_F(PrincipalTest, DescriptionTakesWindows1252CharactersUpTo255)
{
    TfrmVorlane* f = Janela.get();
    for (const QChar c : U("Espelho côncavo €"))
        TeclarCaractere(f->edtTitulo, c);
    EXPECT_EQ(Projeto.TituloProjeto.Texto(), std::string("Espelho c\xF4ncavo \x80"));
    EXPECT_EQ(f->lblD1->Caption(), QStringLiteral("D1 = 0,00"));

    // Characters the record cannot hold are refused, typed or pasted.
    for (const char16_t c : {u'\u0101', u'\u2192', u'\u0080', u'\u4E2D'})
        TeclarCaractere(f->edtTitulo, QChar(c));
    f->edtTitulo->insert(U("mais → texto"));
    EXPECT_EQ(f->edtTitulo->text(), U("Espelho côncavo €"));
    f->edtTitulo->insert(U(" “série–única”"));
    EXPECT_EQ(Projeto.TituloProjeto.Texto(), std::string("Espelho c\xF4ncavo \x80 \x93s\xE9rie\x96\xFAnica\x94"));

    // At most 255 characters.
    f->edtTitulo->selectAll();
    f->edtTitulo->insert(QString(255, QLatin1Char('a')));
    QTest::keyClick(f->edtTitulo, Qt::Key_B);
    EXPECT_EQ(f->edtTitulo->text().size(), 255);
    EXPECT_EQ(Projeto.TituloProjeto.Length, 255);

    // A stored title shows as its characters and is stored back byte for byte.
    const std::string bytes("\x80\x81\x8D\xE7\x9F\xFF", 6);
    Projeto.TituloProjeto.Atribuir(bytes);
    f->PreencherCampos();
    EXPECT_EQ(f->edtTitulo->text(), U("€\u0081\u008DçŸÿ"));
    f->edtTitulo->setText(QString());
    f->edtTitulo->insert(U("€\u0081\u008DçŸÿ"));
    EXPECT_EQ(Projeto.TituloProjeto.Texto(), bytes);
}

// A paste the description cannot hold is refused with a beep, as a numeric field
// refuses its unreadable paste; one it can hold goes in without a sound.
TEST_F(PrincipalTest, PasteTheDescriptionCannotHoldBeeps)
{
    TfrmVorlane* f = Janela.get();
    int bipes = 0;
    CatchBeeps([&bipes] { ++bipes; });
    f->edtTitulo->setFocus();
    for (const QChar c : U("Espelho "))
        TeclarCaractere(f->edtTitulo, c);
    ASSERT_EQ(bipes, 0);

    const struct {
        const char* Colado;
        const char* Texto; // the field afterwards
        int Bipes;
    } casos[] = {
        {"望遠鏡", "Espelho ", 1},
        {"côncavo → 200 mm", "Espelho ", 1},
        {"ā", "Espelho ", 1},
        {"côncavo € “série”", "Espelho côncavo € “série”", 0},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Colado);
        bipes = 0;
        clipboard->setText(U(c.Colado));
        f->edtTitulo->end(false);
        QTest::keyClick(f->edtTitulo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f->edtTitulo->text(), U(c.Texto));
        EXPECT_EQ(bipes, c.Bipes);
        EXPECT_EQ(Projeto.TituloProjeto.Texto(), EncodeCp1252(U(c.Texto)));
    }
}

TEST(Cp1252Test, EveryByteComesBackAndOnlyItsCharactersEncode)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    const QString texto = DecodeCp1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_TRUE(IsCp1252(texto));
    EXPECT_EQ(EncodeCp1252(texto), todos);

    const struct {
        unsigned char Byte;
        char16_t Caractere;
    } tabela[] = {{0x41, u'A'},      {0x80, u'\u20AC'}, {0x82, u'\u201A'}, {0x83, u'\u0192'}, {0x85, u'\u2026'},
                  {0x8A, u'\u0160'}, {0x8C, u'\u0152'}, {0x8E, u'\u017D'}, {0x91, u'\u2018'}, {0x92, u'\u2019'},
                  {0x93, u'\u201C'}, {0x96, u'\u2013'}, {0x97, u'\u2014'}, {0x99, u'\u2122'}, {0x9C, u'\u0153'},
                  {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE7, u'\u00E7'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'}};
    for (const auto& t : tabela) {
        EXPECT_EQ(texto.at(t.Byte), QChar(t.Caractere)) << int(t.Byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(t.Caractere))), std::string(1, static_cast<char>(t.Byte)));
    }
    for (const char16_t c : {u'\u0080', u'\u0098', u'\u0101', u'\u20AD', u'\uFFFD'}) {
        EXPECT_FALSE(IsCp1252(QChar(c))) << int(c);
        EXPECT_EQ(EncodeCp1252(QString(QChar(c))), "?");
    }
}

// ---- file commands ----------------------------------------------------------------------

TEST_F(PrincipalTest, SaveNewAndOpenAgainThroughTheDialogs)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    for (const QChar c : U("Telescópio de 200 mm, f/16"))
        TeclarCaractere(f->edtTitulo, c);
    DigitarExemplo();
    Ok();
    const QByteArray projeto = Bytes(Projeto);
    const auto valores = Conteudo(f->ListView2);
    const auto constantes = Conteudo(f->ListView1);
    const QStringList rotulos = Rotulos(f);

    // Saved under a name typed without extension, from the program folder at first.
    const TDialogoVisto salvo = Salvar(Arquivo("telescopio"));
    EXPECT_TRUE(salvo.Mostrado);
    EXPECT_TRUE(salvo.Nome.isEmpty());
    EXPECT_EQ(QDir(salvo.Pasta), QDir(ProgramFolder()));
    EXPECT_EQ(LerArquivo(Arquivo("telescopio.vrl")), projeto);
    EXPECT_FALSE(QFile::exists(Arquivo("telescopio")));

    // Novo: the reset design, empty lists and table, zero fields.
    f->edtTitulo->setFocus();
    f->actNovo->trigger();
    ExpectProjetoNovo(Bytes(Projeto));
    EXPECT_EQ(f->ListView1->Count(), 0);
    EXPECT_EQ(f->ListView2->Count(), 0);
    EXPECT_TRUE(f->dtDados->Active());
    EXPECT_TRUE(f->dtDados->IsEmpty());
    EXPECT_TRUE(f->edtTitulo->text().isEmpty());
    EXPECT_EQ(f->edtD1->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Rotulos(f), RotulosEsperados(QStringList(12, QStringLiteral("0,00"))));

    // Opened again, also without the extension: everything as it was, the focus where
    // it was, the cursor back to normal.
    const TDialogoVisto aberto = Abrir(Arquivo("telescopio"));
    EXPECT_FALSE(aberto.Ampulheta);
    EXPECT_EQ(Bytes(Projeto), projeto);
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(Conteudo(f->ListView1), constantes);
    EXPECT_EQ(Tabela(f->dtDados).size(), 19);
    EXPECT_EQ(Rotulos(f), rotulos);
    EXPECT_EQ(f->edtTitulo->text(), U("Telescópio de 200 mm, f/16"));
    EXPECT_EQ(f->edtD1->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f->edti->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f->focusWidget(), f->edtTitulo);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Each dialog offers its own last name.
    const TDialogoVisto outro = Salvar(Arquivo("outro.vrl"));
    EXPECT_EQ(outro.Nome, QStringLiteral("telescopio.vrl"));
    EXPECT_EQ(QDir(outro.Pasta), QDir(Pasta.path()));
    EXPECT_EQ(Abrir(QString()).Nome, QStringLiteral("telescopio.vrl"));
    EXPECT_EQ(Salvar(QString()).Nome, QStringLiteral("outro.vrl"));
}

TEST_F(PrincipalTest, FileDialogsAreBuiltWhenTheirCommandFirstNeedsThem)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    // The window shows without either dialog (nor the file-system model they carry).
    EXPECT_TRUE(f->findChildren<QFileDialog*>().isEmpty());

    QList<QFileDialog*> vistos;
    QList<QString> pastas;
    const QString nome = Arquivo("lento.vrl");
    Services().RunFileDialog = [&](QFileDialog& dialogo) {
        vistos.append(&dialogo);
        pastas.append(dialogo.directory().absolutePath());
        if (dialogo.acceptMode() == QFileDialog::AcceptOpen)
            return QStringList();
        dialogo.selectFile(nome);
        return dialogo.selectedFiles();
    };
    f->actAbrir->trigger();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(f->findChild<QFileDialog*>(QStringLiteral("OpenDialog1")), vistos[0]);
    EXPECT_EQ(f->findChild<QFileDialog*>(QStringLiteral("SaveDialog1")), nullptr);
    EXPECT_EQ(QDir(pastas[0]), QDir(ProgramFolder()));

    f->actSalvar->trigger();
    f->actSalvar->trigger();
    f->actAbrir->trigger();
    ASSERT_EQ(vistos.size(), 4);
    EXPECT_EQ(f->findChild<QFileDialog*>(QStringLiteral("SaveDialog1")), vistos[1]);
    EXPECT_EQ(QDir(pastas[1]), QDir(ProgramFolder()));
    // Each command shows its one dialog again, in the folder it was left in.
    EXPECT_EQ(vistos[2], vistos[1]);
    EXPECT_EQ(QDir(pastas[2]), QDir(Pasta.path()));
    EXPECT_EQ(vistos[3], vistos[0]);
    EXPECT_EQ(f->findChildren<QFileDialog*>().size(), 2);
    EXPECT_TRUE(QFile::exists(nome));
}

struct TComandoArquivo {
    const char* Nome;
    Qt::Key Atalho;
    QFileDialog* (TfrmVorlane::*Dialogo)();
};

class ComandoArquivoTest : public PrincipalTest, public ::testing::WithParamInterface<TComandoArquivo> {};

// A name typed until its completion shows, then Enter: the dialog does its work and
// closes with everything it opened, and the next key and click reach the window.
TEST_P(ComandoArquivoTest, TheDialogLeavesNothingBehind)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Ok();
    Salvar(Arquivo("teste1.vrl"));
    const QByteArray exemplo = Bytes(Projeto);
    f->actNovo->trigger();
    const QByteArray novo = Bytes(Projeto);
    (f->*GetParam().Dialogo)()->setDirectory(Pasta.path());
    ClicarNaJanela(f->edtTitulo);

    DuranteModal<QFileDialog>([&] { QTest::keyClick(f->windowHandle(), GetParam().Atalho, Qt::ControlModifier); },
                              [](QFileDialog* d) { DigitarNomeComCompletar(d, QStringLiteral("teste1")); });
    if (GetParam().Atalho == Qt::Key_O) {
        EXPECT_EQ(Bytes(Projeto), exemplo);
        EXPECT_EQ(f->ListView2->Count(), 19);
    } else {
        EXPECT_EQ(LerArquivo(Arquivo("teste1.vrl")), novo);
    }
    EXPECT_TRUE(SoAJanela(f));

    DevolverFoco(f);
    ASSERT_TRUE(f->edtTitulo->hasFocus());
    TeclarNaJanela(f, 'x');
    EXPECT_EQ(f->edtTitulo->text(), QStringLiteral("x"));
    ClicarNaJanela(f->btnOk);
    EXPECT_TRUE(f->ListView2->hasFocus());
    EXPECT_EQ(f->StatusBar1->currentMessage(), U(CaptionsValores[0]));
    // The shortcuts work again.
    DuranteModal<QFileDialog>([&] { QTest::keyClick(f->windowHandle(), GetParam().Atalho, Qt::ControlModifier); },
                              [](QFileDialog* d) { QTest::keyClick(d->windowHandle(), Qt::Key_Escape); });
    EXPECT_TRUE(SoAJanela(f));
}

INSTANTIATE_TEST_SUITE_P(Comandos, ComandoArquivoTest,
                         ::testing::Values(TComandoArquivo{"Abrir", Qt::Key_O, &TfrmVorlane::OpenDialog1},
                                           TComandoArquivo{"Salvar", Qt::Key_S, &TfrmVorlane::SaveDialog1}),
                         [](const ::testing::TestParamInfo<TComandoArquivo>& info) { return info.param.Nome; });

TEST_F(PrincipalTest, CancellingEitherDialogChangesNothing)
{
    ASSERT_TRUE(Pasta.isValid());
    DigitarExemplo();
    Ok();
    const QByteArray projeto = Bytes(Projeto);
    const auto valores = Conteudo(Janela->ListView2);
    const TDialogoVisto abrir = Abrir(QString());
    const TDialogoVisto salvar = Salvar(QString());
    EXPECT_TRUE(abrir.Mostrado);
    EXPECT_TRUE(salvar.Mostrado);
    EXPECT_FALSE(abrir.Ampulheta);
    EXPECT_FALSE(salvar.Ampulheta);
    EXPECT_EQ(Bytes(Projeto), projeto);
    EXPECT_EQ(Conteudo(Janela->ListView2), valores);
    EXPECT_TRUE(QDir(Pasta.path()).isEmpty());
}

TEST_F(PrincipalTest, OpeningANameThatDoesNotExistLeavesTheDesign)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Ok();
    Digitar(f->edtD1, QStringLiteral("300")); // a change not yet on the lists
    const QByteArray projeto = Bytes(Projeto);
    const auto valores = Conteudo(f->ListView2);
    const QStringList rotulos = Rotulos(f);

    EXPECT_TRUE(Abrir(Arquivo("nao_existe")).Mostrado);
    EsperarCaixa("File not found.");
    EXPECT_EQ(Bytes(Projeto), projeto);
    EXPECT_EQ(Conteudo(f->ListView2), valores);
    EXPECT_EQ(Rotulos(f), rotulos);
    EXPECT_EQ(f->edtD1->EditText(), QStringLiteral("300"));
    EXPECT_FALSE(QFile::exists(Arquivo("nao_existe.vrl")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Saving into a folder that does not exist fails the same way.
    Salvar(Arquivo("nao/existe/projeto"));
    EsperarCaixa("Invalid filename.");
    EXPECT_EQ(Bytes(Projeto), projeto);
}

TEST_F(PrincipalTest, OpeningAShortFileRecomputesTheCurrentDesign)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    {
        QFile curto(Arquivo("curto.vrl"));
        ASSERT_TRUE(curto.open(QIODevice::WriteOnly));
        curto.write(QByteArray(543, '\x55'));
    }
    DigitarExemplo();
    Ok();
    Digitar(f->edtD1, QStringLiteral("300"));
    const QByteArray entradas = Bytes(Projeto).left(136);

    Abrir(Arquivo("curto.vrl"));
    EXPECT_EQ(Bytes(Projeto).left(136), entradas);
    EXPECT_EQ(f->ListView2->Item(0)->text(1), QStringLiteral("300,00"));
    EXPECT_EQ(f->ListView2->Item(6)->text(1), QStringLiteral("1.200,00"));
    EXPECT_EQ(Tabela(f->dtDados).value(0).value(1), QStringLiteral("300,00"));
    EXPECT_EQ(f->ListView1->Count(), 2);
    // Unlike Ok, the focus stays where it was.
    EXPECT_EQ(f->focusWidget(), f->edtD1);
}

TEST_F(PrincipalTest, OpeningInputsWithMoreThanTwoDecimalsStoresThemAsTheFieldsRead)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    LimparProjeto();
    Projeto.D1 = 123.456;
    Projeto.fD = 4.006;
    Projeto.Gama = 3.999;
    Projeto.e = 200.001;
    Projeto.i = 20.125;
    Projeto.f1 = 1; // results in the file are never shown
    Projeto.b1Classico = 5;
    Projeto.TituloProjeto.Atribuir("Decimais");
    GravarProjeto(Projeto, QFile::encodeName(Arquivo("decimais.vrl")).toStdString());
    LimparProjeto();

    // D1's field already shows what the file's D1 rounds to: its text does not change.
    Digitar(f->edtD1, QStringLiteral("123,46"));
    f->edtTitulo->setFocus();
    Abrir(Arquivo("decimais.vrl"));

    EXPECT_EQ(Projeto.D1, 123.456);
    EXPECT_EQ(Projeto.fD, 4.01);
    EXPECT_EQ(Projeto.Gama, 4);
    EXPECT_EQ(Projeto.e, 200);
    EXPECT_EQ(Projeto.i, 20.13);
    EXPECT_EQ(f->edtfD->text(), QStringLiteral("4,01"));
    EXPECT_EQ(f->edti->text(), QStringLiteral("20,13"));
    EXPECT_EQ(f->edtTitulo->text(), QStringLiteral("Decimais"));

    // Figures and constants from the inputs as stored now.
    EXPECT_EQ(Projeto.f1, CheckFloat(static_cast<long double>(123.456) * 4.01));
    EXPECT_EQ(f->lblf->Caption(), QStringLiteral("f1 = 495,06"));
    EXPECT_EQ(Projeto.b1Classico, -1);
    EXPECT_EQ(Projeto.b1RitcheyChretien,
              DeformacaoPrimario(tpRitcheyChretien, Projeto.r1, Projeto.r2, Projeto.Gama, Projeto.d, Projeto.p));
    EXPECT_EQ(f->ListView2->Item(7)->text(1), QStringLiteral("4,01"));
    EXPECT_EQ(f->ListView2->Item(0)->text(1), QStringLiteral("123,46"));
}

TEST_F(PrincipalTest, SavedFileHoldsTheCurrentFiguresAndTheLastOkConstants)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    DigitarExemplo();
    Ok();
    const double b1 = Projeto.b1RitcheyChretien;
    Digitar(f->edtD1, QStringLiteral("300"));
    Salvar(Arquivo("mudado"));
    const QByteArray mudado = LerArquivo(Arquivo("mudado.vrl"));
    ASSERT_EQ(mudado.size(), 544);
    EXPECT_EQ(DoubleEm(mudado, 0), 300);
    EXPECT_EQ(DoubleEm(mudado, 32), 1200);
    EXPECT_EQ(DoubleEm(mudado, 152), b1);

    // Opening it shows constants from its own inputs.
    f->actNovo->trigger();
    Abrir(Arquivo("mudado.vrl"));
    EXPECT_NE(Projeto.b1RitcheyChretien, b1);
    EXPECT_EQ(Projeto.b1RitcheyChretien,
              DeformacaoPrimario(tpRitcheyChretien, Projeto.r1, Projeto.r2, Projeto.Gama, Projeto.d, Projeto.p));

    // Saved right after Novo: a new design, replacing the file without a question.
    f->actNovo->trigger();
    Salvar(Arquivo("mudado.vrl"));
    ExpectProjetoNovo(LerArquivo(Arquivo("mudado.vrl")));
}

TEST_F(PrincipalTest, AnInfiniteInputFromAFileIsNeverShown)
{
    ASSERT_TRUE(Pasta.isValid());
    TfrmVorlane* f = Janela.get();
    LimparProjeto();
    Projeto.i = std::numeric_limits<double>::infinity();
    GravarProjeto(Projeto, QFile::encodeName(Arquivo("infinito.vrl")).toStdString());
    LimparProjeto();

    // The first-order steps never use i here; the field refuses it.
    Abrir(Arquivo("infinito.vrl"));
    EsperarCaixa("Floating point overflow.");
    EXPECT_EQ(f->ListView2->Count(), 0);
    f->btnOk->click();
    EsperarCaixa("Floating point overflow.");
    EXPECT_EQ(f->ListView2->Count(), 0);
    SemInfinitos(f);
}

// ---- the program ------------------------------------------------------------------------

TEST(VorlaneProgramaTest, StartsAndRunsItsMessageLoop)
{
    const QString programa = QStringLiteral(VORLANE_BIN_DIR "/Vorlane");
    if (!QFile::exists(programa))
        GTEST_SKIP() << "the designer is not built";
    // It built its window and waits for input.
    EXPECT_TRUE(IniciaEEsperaEntrada(programa));
}

} // namespace
