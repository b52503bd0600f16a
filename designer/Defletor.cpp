/*
 * Builds the baffle window, wires its events and runs a first pass that loads the record into the
 * fields and shows results. Each field's change event writes its figure straight into Projeto: the
 * four lengths through the FCampos table, the stop count through edtnGChange. Ok runs
 * ExibirResultados, which works out the lengths, labels the drawing, refills the criteria list and
 * rebuilds the glare-stop table and its list. The report reads Projeto through memos written when
 * the document begins, and reads the stops through frDBDataSet1, which is bound to RxMemoryData1.
 */
#include "Defletor.h"

#include "Application.h"
#include "BarraFerramentas.h"
#include "BotaoOk.h"
#include "Controls.h"
#include "CurrencyEdit.h"
#include "Cursor.h"
#include "ComandosRelatorio.h"
#include "Desenho.h"
#include "Format.h"
#include "Forms.h"
#include "Inteiro16.h"
#include "Global.h"
#include "Label.h"
#include "ListView.h"
#include "ListaStatus.h"
#include "MemoryData.h"
#include "Printers.h"
#include "Recursos.h"
#include "RelatorioDefletor.h"
#include "SvgIcon.h"
#include "Report.h"

#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QStatusBar>
#include <QSvgWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// An input of the group: caption at left 7, field at 137, 66 × 21.
TCurrencyEdit* CriarCampo(QWidget* grupo, const QString& name, int top)
{
    return NewNumericField(grupo, name, QRect(137, top, 66, 21));
}

// Captions sit 4 pixels below their fields (23 against 19) so the text lines up with the field's
// text.
TLabel* CriarLegenda(QWidget* grupo, const QString& name, const QString& caption, int top)
{
    return NewCaption(grupo, name, caption, 7, top);
}

// Centred by default, so a caption that grows spreads to both sides of the mark it names.
TLabel* CriarRotulo(QWidget* painel, const QString& name, const QString& caption, const QRect& box,
                    Qt::Alignment alinhamento = Qt::AlignHCenter)
{
    TLabel* rotulo = CriarRotuloFigura(painel, name);
    rotulo->SetBox(box, alinhamento);
    rotulo->SetCaption(caption);
    return rotulo;
}

} // namespace

// Events are wired before the first pass so that its value sets reach the change handlers and
// write back into the record.
TfrmDefletor::TfrmDefletor(QWidget* AOwner) : TFreeOnCloseForm(AOwner, QStringLiteral("frmDefletor"))
{
    CriarComponentes();
    LigarEventos();
    // Created like any window of the program: a failing first pass is shown, and the
    // window still opens with what it holds.
    RunProtected([this] { FormCreate(this); });
}

void TfrmDefletor::CriarComponentes()
{
    setWindowTitle(QStringLiteral("Projeto Vorlane - Defletor"));
    SetupToolWindow(this, QSize(759, 463));

    ToolBar1 = CriarBarraFerramentas(this);
    ColocarNoTopo(ToolBar1, 759);
    btnImprimir = CriarBotaoFerramenta(ToolBar1, QStringLiteral("btnImprimir"), QStringLiteral("Imprime"),
                                       SvgIcon(QStringLiteral(":/designer/images/imprimir.svg")));
    ToolBar1->addSeparator();
    btnPreview = CriarBotaoFerramenta(ToolBar1, QStringLiteral("btnPreview"), QStringLiteral("Visualizar impressão"),
                                      SvgIcon(QStringLiteral(":/designer/images/preview.svg")));
    ToolBar1->addSeparator();
    btnSair = CriarBotaoFerramenta(ToolBar1, QStringLiteral("btnSair"), QStringLiteral("Fecha formulário"),
                                   SvgIcon(QStringLiteral(":/designer/images/sair.svg")));

    GroupBox1 = new QGroupBox(QStringLiteral(" Dados: "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 33, 211, 285);

    Label7 = CriarLegenda(GroupBox1, QStringLiteral("Label7"), QStringLiteral("Diâmetro interno do tubo:"), 23);
    Label12 = CriarLegenda(GroupBox1, QStringLiteral("Label12"), QStringLiteral("Diâmetro externo do tubo:"), 48);
    Label8 = CriarLegenda(GroupBox1, QStringLiteral("Label8"), QStringLiteral("Comprimento total do tubo:"), 73);
    Label9 = CriarLegenda(GroupBox1, QStringLiteral("Label9"), QStringLiteral("Número de glare stops:"), 98);
    // Built by hand because its caption wraps onto two lines in a 26-pixel box; top 116 centres it
    // against its field at 119.
    Label11 = new TLabel(GroupBox1, QStringLiteral("Label11"));
    Label11->setWordWrap(true);
    Label11->SetBox(QRect(7, 116, 108, 26));
    Label11->SetCaption(QStringLiteral("Diâmetro externo do suporte do secundário:"));

    edtDDi = CriarCampo(GroupBox1, QStringLiteral("edtDDi"), 19);
    edtDDe = CriarCampo(GroupBox1, QStringLiteral("edtDDe"), 44);
    edtLTotal = CriarCampo(GroupBox1, QStringLiteral("edtLTotal"), 69);
    edtnG = CriarCampo(GroupBox1, QStringLiteral("edtnG"), 94);
    // The count shows two digits: 2 reads as 02.
    edtnG->SetDisplayFormat(QStringLiteral("00"));
    edtSSDe = CriarCampo(GroupBox1, QStringLiteral("edtSSDe"), 119);
    // The count's lower limit and design value; set before the change events are wired.
    edtnG->SetMinValue(2);
    edtnG->SetValue(2);

    btnOk = CriarBotaoOk(GroupBox1, QStringLiteral("btnOk"), QStringLiteral("&Ok"), QRect(70, 252, 75, 25));
    // Neither default nor cancel: Enter in a field does not press it, and it never closes.
    btnOk->setAutoDefault(false);
    btnOk->setDefault(false);

    // The picture is inset 2 pixels on each side for the panel's 2-pixel frame: 535 − 4 = 531
    // wide, 280 − 4 = 276 high.
    Panel1 = CriarPainelDesenho(this, QStringLiteral("Panel1"), QRect(220, 38, 535, 280));
    Image1 = CriarDesenho(Panel1, QStringLiteral("Image1"), QStringLiteral(":/designer/images/defletor.svg"),
                          QRect(2, 2, 531, 276));
    // The labels are created after Image1, so they come later among the panel's children; the
    // drawing keeps its ground under the letters only for labels that come after it.
    lblDG = CriarRotulo(Panel1, QStringLiteral("lblDG"), QStringLiteral("DG"), QRect(192, 65, 138, 14));
    Label2 = CriarRotulo(Panel1, QStringLiteral("Label2"), QStringLiteral("-Z1"), QRect(333, 138, 39, 14));
    Label1 = CriarRotulo(Panel1, QStringLiteral("Label1"), QStringLiteral("-Z2"), QRect(192, 155, 180, 14));
    Label3 = CriarRotulo(Panel1, QStringLiteral("Label3"), QStringLiteral("-Z3"), QRect(51, 174, 321, 14));
    lblL = CriarRotulo(Panel1, QStringLiteral("lblL"), QStringLiteral("L"), QRect(48, 195, 324, 14));
    lblZ1 = CriarRotulo(Panel1, QStringLiteral("lblZ1"), QStringLiteral("Z1"), QRect(375, 195, 96, 14));
    Label6 = CriarRotulo(Panel1, QStringLiteral("Label6"), QStringLiteral("G"), QRect(11, 110, 11, 14), Qt::AlignRight);

    // Caption at y 325, above its list at 340.
    Label4 = new TLabel(this, QStringLiteral("Label4"));
    Label4->SetCaption(QStringLiteral("Defletor:"));
    Label4->SetGrowingFromLeft(5, 325);
    ListView2 = new TListView(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setGeometry(5, 340, 436, 100);
    // The columns take 310 + 100 = 410 of the list's 436 pixels.
    ListView2->SetColumns({{QStringLiteral("Critério"), 310}, {QStringLiteral("Valor"), 100, Qt::AlignHCenter}});

    Label10 = new TLabel(this, QStringLiteral("Label10"));
    Label10->SetCaption(QStringLiteral("Glare:"));
    Label10->SetGrowingFromLeft(450, 325);
    ListView1 = new TListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(445, 340, 307, 100);
    // 63 + 110 + 110 = 283 of the list's 307 pixels.
    ListView1->SetColumns({{QStringLiteral("Glare"), 63},
                           {QStringLiteral("Posição (Z)"), 110, Qt::AlignHCenter},
                           {QStringLiteral("Diâmetro (G)"), 110, Qt::AlignHCenter}});

    // It fills the window's last 19 pixels: 444 + 19 = 463.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 444, 759, 19);
    StatusBar1->setSizeGripEnabled(false);

    // Designed active: open and empty as soon as the window exists.
    RxMemoryData1 = new TRxMemoryData(this);
    RxMemoryData1->setObjectName(QStringLiteral("RxMemoryData1"));
    // The stop's number as a small integer, then its position and diameter as floats.
    RxMemoryData1Glare = RxMemoryData1->AddField(QStringLiteral("RxMemoryData1Glare"), QStringLiteral("Glare"),
                                                 TFieldType::ftSmallint);
    RxMemoryData1Posicao = RxMemoryData1->AddField(QStringLiteral("RxMemoryData1Posicao"), QStringLiteral("Posicao"),
                                                   TFieldType::ftFloat);
    RxMemoryData1Diametro = RxMemoryData1->AddField(QStringLiteral("RxMemoryData1Diametro"), QStringLiteral("Diametro"),
                                                    TFieldType::ftFloat);
    RxMemoryData1->Open();

    // The report's data band reads the stops from RxMemoryData1 through this link; the template
    // comes from CarregarRelatorioDefletor.
    frDBDataSet1 = new TfrDBDataSet(this);
    frDBDataSet1->setObjectName(QStringLiteral("frDBDataSet1"));
    frDBDataSet1->SetDataSet(RxMemoryData1);
    frReport1 = new TfrReport(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    CarregarRelatorioDefletor(frReport1);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    // Inputs in screen order, then Ok; after Ok comes the glare list, then the criteria list.
    setTabOrder(edtDDi, edtDDe);
    setTabOrder(edtDDe, edtLTotal);
    setTabOrder(edtLTotal, edtnG);
    setTabOrder(edtnG, edtSSDe);
    setTabOrder(edtSSDe, btnOk);
    setTabOrder(btnOk, ListView1);
    setTabOrder(ListView1, ListView2);
    edtDDi->setFocus();
}

void TfrmDefletor::LigarEventos()
{
    // The clicks run through Protected; the change events below are connected without it.
    connect(btnImprimir, &QToolButton::clicked, this, Protected([this] { btnImprimirClick(btnImprimir); }));
    connect(btnPreview, &QToolButton::clicked, this, Protected([this] { btnPreviewClick(btnPreview); }));
    connect(btnSair, &QToolButton::clicked, this, Protected([this] { btnSairClick(btnSair); }));
    connect(btnOk, &QPushButton::clicked, this, Protected([this] { btnOkClick(btnOk); }));

    // Each pair ties a field to the record member it writes; edtnG stays out because its value is
    // stored as a 16-bit count, not a length.
    FCampos = {
        {edtDDi, &TProjeto::DDi}, {edtDDe, &TProjeto::DDe}, {edtLTotal, &TProjeto::LTotal}, {edtSSDe, &TProjeto::SSDe}};
    // The pair is captured by value, so each handler keeps its own field after the loop ends.
    for (const TCampoFigura& c : FCampos)
        connect(c.Campo, &TCurrencyEdit::Change, this, [this, c] { CampoChange(c.Campo); });
    connect(edtnG, &TCurrencyEdit::Change, this, [this] { edtnGChange(edtnG); });

    // The status bar follows the criteria list only.
    connect(ListView2, &TListView::Enter, this, [this] { ListView2Enter(ListView2); });
    connect(ListView2, &TListView::SelectItem, this,
            [this](QTreeWidgetItem* item, bool selected) { ListView2SelectItem(ListView2, item, selected); });
    connect(ListView2, &TListView::Exit, this, [this] { ListView2Exit(ListView2); });
    connect(ListView2, &TListView::Clearing, this, [this] { ListaStatus::Esvaziar(ListView2, StatusBar1); });

    // The report calls this as each document begins, so the memos hold the record as it stands at
    // print or preview time.
    frReport1->OnBeginDoc = [this] { frReport1BeginDoc(frReport1); };
}

void TfrmDefletor::FormCreate(QObject* /*Sender*/)
{
    // Load first, then compute, so the results come from the record's figures as the fields read
    // them.
    THourglass ampulheta;
    CarregarDados();
    ExibirResultados();
}

void TfrmDefletor::btnOkClick(QObject* /*Sender*/)
{
    THourglass ampulheta;
    ExibirResultados();
    // Focus moves to the criteria list, whose Enter handler fills the status bar.
    ListView2->setFocus();
}

void TfrmDefletor::btnSairClick(QObject* /*Sender*/)
{
    close();
}

void TfrmDefletor::CampoChange(QObject* Sender)
{
    GuardarFigura(FCampos, Sender);
}

void TfrmDefletor::edtnGChange(QObject* Sender)
{
    // The field's lower limit already keeps it at 2 or more.
    Projeto.nG = Inteiro16(static_cast<TCurrencyEdit*>(Sender)->Value());
}

void TfrmDefletor::ListView2Enter(QObject* /*Sender*/)
{
    ListaStatus::Entrar(ListView2, StatusBar1);
}

void TfrmDefletor::ListView2SelectItem(QObject* /*Sender*/, QTreeWidgetItem* Item, bool Selected)
{
    ListaStatus::Selecionar(StatusBar1, Item, Selected);
}

void TfrmDefletor::ListView2Exit(QObject* /*Sender*/)
{
    ListaStatus::Sair(StatusBar1);
}

void TfrmDefletor::btnImprimirClick(QObject* /*Sender*/)
{
    ImprimirRelatorio(this, btnOk, PrintDialog1, frReport1);
}

void TfrmDefletor::btnPreviewClick(QObject* /*Sender*/)
{
    VisualizarRelatorio(this, btnOk, frReport1, QString::fromUtf8(sTituloPreviewDefletor));
}

// The print and preview commands press Ok first, so these figures match the lists on screen.
void TfrmDefletor::frReport1BeginDoc(QObject* /*Sender*/)
{
    const TEscritorMemos escrever(frReport1);
    const TProjeto& P = Projeto;
    escrever("Memo10", "L = %n", P.L);
    escrever("Memo11", "Z = %n", P.Z);
    escrever("Memo13", "L Total = %n", P.LTotal);
    // These formats are UTF-8 text from the resource table; the others here are literals.
    escrever("Memo16", sFmtComprimentoDefletor, P.L);
    escrever("Memo17", sFmtComprimentoMinimoDefletor, P.L1);
    escrever("Memo19", sFmtComprimentoMaximoDefletor, P.L2);
    escrever("Memo20", sFmtDistanciaGlares, P.DG);
    escrever("Memo18", "DG = %n", P.DG);
    escrever("Memo23", "Diâmetro interno do tubo = %n", P.DDi);
    escrever("Memo24", "Diâmetro externo do tubo = %n", P.DDe);
    escrever("Memo25", "Comprimento total do tubo = %n", P.LTotal);
    // %.2d pads the count to two digits, so 2 prints as 02, as the field shows it.
    escrever("Memo26", Format(QStringLiteral("Número de glare stops = %.2d"), static_cast<int>(P.nG)));
    escrever("Memo27", "Diâmetro externo do suporte do secundário = %n", P.SSDe);
}

void TfrmDefletor::CarregarDados()
{
    // Each value set runs the field's change event when its text changes, so the record
    // takes the figures back as the fields read them (two decimals, the count's limit).
    for (const TCampoFigura& c : FCampos)
        c.Campo->SetValue(Projeto.*c.Figura);
    // The count goes last and on its own, because it is a 16-bit integer, not a table figure.
    edtnG->SetValue(Projeto.nG);
}

void TfrmDefletor::ExibirResultados()
{
    // The lengths come first: the criteria rows and the glare stops below read L, L1, L2 and DG
    // from the record.
    CalcularDefletor();

    // The table is closed here and reopened in GerarGlares, around the clearing of the lists.
    if (RxMemoryData1->Active())
        RxMemoryData1->Close();

    // Clearing the list raises Clearing, which empties the status bar through ListaStatus.
    ListView2->ClearItems();
    const struct {
        const char* Caption;
        double Valor;
    } criterios[] = {
        {sComprimentoDefletor, Projeto.L},
        {sComprimentoMinimoDefletor, Projeto.L1},
        {sComprimentoMaximoDefletor, Projeto.L2},
        {sDistanciaGlares, Projeto.DG},
    };
    // One row per criterion, in the order L, L1, L2, DG, each value in the %n number format.
    for (const auto& criterio : criterios)
        ListView2->AddItem(QString::fromUtf8(criterio.Caption), {Format(QStringLiteral("%n"), criterio.Valor)});

    GerarGlares();
}

void TfrmDefletor::CalcularDefletor()
{
    // Raising the field's minimum re-applies its value, and its change event stores the
    // raised length in LTotal: Z and DG keep the old length until the next pass.
    const double minimo = ::CalcularDefletor(Projeto, edtLTotal->MinValue());
    if (edtLTotal->MinValue() < minimo)
        edtLTotal->SetMinValue(minimo);

    const TProjeto& P = Projeto;
    // Each caption is rewritten on every pass, so the drawing always shows the last results.
    lblL->SetCaption(Format(QStringLiteral("L = %n"), P.L));
    lblDG->SetCaption(Format(QStringLiteral("DG = %n"), P.DG));
    lblZ1->SetCaption(Format(QStringLiteral("Z1 = %n"), P.Z));
}

void TfrmDefletor::GerarGlares()
{
    // Reopened only if closed, so a direct call finds the table open as well.
    if (!RxMemoryData1->Active())
        RxMemoryData1->Open();

    ListView1->ClearItems();
    std::vector<TGlare> glares;
    try {
        // It may throw partway through, leaving in glares the stops worked out up to then.
        CalcularGlares(Projeto, glares);
    } catch (...) {
        MostrarGlares(glares); // the table and the list keep the stops worked out so far
        throw;
    }
    MostrarGlares(glares);
}

void TfrmDefletor::MostrarGlares(const std::vector<TGlare>& Glares)
{
    // Tens of thousands of rows: no repaint per row, and the list built in one batch
    // (inserting rows one at a time into a shown list costs far more).
    const TListView::TBatch lote(ListView1);
    QList<QTreeWidgetItem*> linhas;
    linhas.reserve(static_cast<qsizetype>(Glares.size()));
    // Stops are numbered from 1: the first row gets ++numero = 1.
    int numero = 0;
    for (const TGlare& glare : Glares) {
        // Each stop is appended and posted before the next, so the table holds every stop of the
        // list in order.
        RxMemoryData1->Append();
        RxMemoryData1Glare->SetAsInteger(++numero);
        RxMemoryData1Posicao->SetAsFloat(glare.Posicao);
        RxMemoryData1Diametro->SetAsFloat(glare.Diametro);
        RxMemoryData1->Post();

        // The list shows the row as posted.
        linhas.append(ListView1->NewItem(Format(QStringLiteral("%2.0d"), RxMemoryData1Glare->AsInteger()),
                                         {Format(QStringLiteral("%n"), RxMemoryData1Posicao->AsFloat()),
                                          Format(QStringLiteral("%n"), RxMemoryData1Diametro->AsFloat())}));
    }
    // All rows are added in one call, while the batch still holds off repaints.
    ListView1->addTopLevelItems(linhas);
}
