/*
 * Main window of the design: input fields, a diagram with figure labels, and two result lists.
 * FCampos pairs each numeric field with a member of Projeto; every field change stores the figure
 * and recomputes the first-order values that caption the diagram. Ok adds the conic values, fills
 * both lists and copies the value list into dtDados, which the report reads through frDBDataSet1.
 * frReport1BeginDoc writes the current figures into the template's memos each time a report
 * starts. The file commands read or write Projeto and then refresh the fields, diagram and lists.
 */
#include "Principal.h"

#include "Application.h"
#include "BarraFerramentas.h"
#include "BotaoOk.h"
#include "Controls.h"
#include "Cp1252.h"
#include "CurrencyEdit.h"
#include "Cursor.h"
#include "Defletor.h"
#include "ComandosRelatorio.h"
#include "Desenho.h"
#include "DiametroCampo.h"
#include "FileDialog.h"
#include "Flecha.h"
#include "Format.h"
#include "Forms.h"
#include "Global.h"
#include "InstalledFonts.h"
#include "Label.h"
#include "ListView.h"
#include "ListaStatus.h"
#include "MemoryData.h"
#include "Printers.h"
#include "Recursos.h"
#include "RelatorioProjeto.h"
#include "Services.h"
#include "Shell.h"
#include "SvgIcon.h"
#include "Report.h"
#include "Sobre.h"
#include "WindowFont.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QSvgWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Filter and default extension shared by the open and the save dialog.
const char* const sFiltroProjeto = "Arquivo vrl (*.vrl)";
const char* const sExtensaoProjeto = "vrl";

// Height of a figure label over the diagram: one line of Times New Roman 8.
constexpr int AlturaRotulo = 14;

// Images of ImageList1, in index order.
const char* const Imagens[] = {
    ":/designer/images/novo.svg",          ":/designer/images/salvar.svg",
    ":/designer/images/abrir.svg",         ":/designer/images/configurar_impressora.svg",
    ":/designer/images/imprimir.svg",      ":/designer/images/preview.svg",
    ":/designer/images/ajuda.svg",         ":/designer/images/sair.svg",
    ":/designer/images/pagina_caneta.svg", ":/designer/images/letra_f.svg",
    ":/designer/images/letra_d.svg",
};

QString Texto(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A figure of a result list; one that is not finite (read from a file) raises the
// floating-point error in Format instead of showing up as "INF".
QString Numero(const char* formato, double valor)
{
    return Format(QString::fromLatin1(formato), valor);
}

// Most keystrokes change only a few of the figures: a label that keeps its text is
// neither measured nor moved again.
void Legendar(TLabel* rotulo, const QString& caption)
{
    if (rotulo->Caption() != caption)
        rotulo->SetCaption(caption);
}

// Direita keeps the left edge fixed and grows rightward; Esquerda keeps the right edge fixed and
// grows leftward.
enum class Crescer { Direita, Esquerda };

// A label that grows with its text: from its left edge, or to the left of its right edge.
TLabel* CriarRotuloCrescente(QWidget* painel, const QString& name, Crescer sentido, int borda, int top)
{
    TLabel* rotulo = CriarRotuloFigura(painel, name);
    if (sentido == Crescer::Direita)
        rotulo->SetGrowingFromLeft(borda, top);
    else
        rotulo->SetGrowingFromRight(borda, top);
    return rotulo;
}

// A label of fixed width centred over its dimension line.
TLabel* CriarRotuloCentrado(QWidget* painel, const QString& name, int left, int top, int width)
{
    TLabel* rotulo = CriarRotuloFigura(painel, name);
    // Only the width is fixed; the text is centred in it. For example, lblf spans 115..407.
    rotulo->SetBox(QRect(left, top, width, AlturaRotulo), Qt::AlignHCenter);
    return rotulo;
}

QFileDialog* CriarDialogoArquivo(QWidget* dono, const QString& name, QFileDialog::AcceptMode modo)
{
    // The dialog is built with the project filter and default extension; only its accept mode
    // differs between open and save.
    auto* dialogo = new TFileDialog(dono, modo, QString::fromLatin1(sFiltroProjeto),
                                    QString::fromLatin1(sExtensaoProjeto));
    dialogo->setObjectName(name);
    // Both accept a name that does not exist: opening it reports the missing file.
    dialogo->setFileMode(QFileDialog::AnyFile);
    // The save dialog asks nothing when an existing name is chosen.
    if (modo == QFileDialog::AcceptSave)
        dialogo->setOption(QFileDialog::DontConfirmOverwrite);
    // Both dialogs start in the program's folder; Escolher then preselects the last name chosen in
    // each.
    dialogo->setDirectory(ProgramFolder());
    return dialogo;
}

} // namespace

TfrmVorlane::TfrmVorlane(QWidget* parent) : QMainWindow(parent)
{
    CriarComponentes();
    LigarEventos();
    // FormCreate runs last because it captions the diagram labels, and those must already exist.
    FormCreate(this);
}

// ---- building the window -------------------------------------------------------------

void TfrmVorlane::CriarComponentes()
{
    setObjectName(QStringLiteral("frmVorlane"));
    setWindowTitle(QStringLiteral("Projeto Vorlane - Principal"));
    SetupMainWindowButtons(this);
    setFont(WindowFont());
    SetOuterSize(this, QSize(797, 514));

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("AreaCliente"));
    setCentralWidget(cliente);

    // Actions come before the menus and tool bar that show them, and CriarAcoes fills ImageList1
    // before any action takes an icon.
    CriarAcoes();
    CriarMenus();
    CriarBarraFerramentas();
    CriarGrupoDados();
    CriarDiagrama();
    CriarListas();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(19);
    setStatusBar(StatusBar1);

    // Designed active: open and empty as soon as the window exists.
    dtDados = new TRxMemoryData(this);
    dtDados->setObjectName(QStringLiteral("dtDados"));
    // MontarResultados fills these two string fields from the value list's two columns.
    dtDadosDescricao = dtDados->AddField(QStringLiteral("dtDadosDescricao"), QStringLiteral("Descricao"),
                                         TFieldType::ftString, 255);
    dtDadosValor = dtDados->AddField(QStringLiteral("dtDadosValor"), QStringLiteral("Valor"), TFieldType::ftString, 20);
    dtDados->Open();

    frDBDataSet1 = new TfrDBDataSet(this);
    // The template's data band names its data set by this object name, so the name must stay as it
    // is.
    frDBDataSet1->setObjectName(QStringLiteral("frDBDataSet1"));
    frDBDataSet1->SetDataSet(dtDados);
    frReport1 = new TfrReport(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    // The template is loaded once here; each print or preview fills its memos again through
    // frReport1BeginDoc.
    CarregarRelatorioProjeto(frReport1);

    CriarDialogos();

    // Tab order: the title, the five figures, Ok, then the value list and the conic list.
    // btnDiametroCampo takes no focus, so it is skipped.
    setTabOrder(edtTitulo, edtD1);
    setTabOrder(edtD1, edtfD);
    setTabOrder(edtfD, edty);
    setTabOrder(edty, edte);
    setTabOrder(edte, edti);
    setTabOrder(edti, btnOk);
    setTabOrder(btnOk, ListView2);
    setTabOrder(ListView2, ListView1);
    edtTitulo->setFocus();

    CenterOnScreen(this);
}

void TfrmVorlane::CriarAcoes()
{
    // The index given to each action below is a position in Imagens: 2 is the open image, 10 the
    // last one.
    for (const char* imagem : Imagens)
        ImageList1.append(SvgIcon(QString::fromLatin1(imagem)));

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    const auto criar = [this](const char* name, const char* caption, const char* hint, int imagem,
                              const QKeySequence& atalho) {
        auto* acao = new QAction(Texto(caption), ActionList1);
        acao->setObjectName(QString::fromLatin1(name));
        // The hint is the tool button's tip only: the status bar belongs to the lists.
        if (hint)
            acao->setToolTip(Texto(hint));
        // A negative index means no icon, as for actSobre.
        if (imagem >= 0)
            acao->setIcon(ImageList1.at(imagem));
        acao->setShortcut(atalho);
        return acao;
    };
    // An empty key sequence gives the action no shortcut.
    const QKeySequence nenhum;
    actNovo = criar("actNovo", "&Novo", "Novo", 0, QKeySequence(Qt::CTRL | Qt::Key_N));
    actAbrir = criar("actAbrir", "&Abrir", "Abre arquivo", 2, QKeySequence(Qt::CTRL | Qt::Key_O));
    actSalvar = criar("actSalvar", "&Salvar", "Salva em arquivo", 1, QKeySequence(Qt::CTRL | Qt::Key_S));
    actPreview = criar("actPreview", "&Preview", "Visualizar impressão", 5, QKeySequence(Qt::CTRL | Qt::Key_P));
    actConfigurarImpressora = criar("actConfigurarImpressora", "&Configurar impressora", "Confirgura impressora", 3,
                                    nenhum);
    actImprimir = criar("actImprimir", "Imprimir", "Imprime", 4, nenhum);
    actSair = criar("actSair", "Sair", "Sair do programa", 7, QKeySequence(Qt::CTRL | Qt::Key_Q));
    actDefletor = criar("actDefletor", "&Defletor", "Abre formulário de projeto do defletor", 10,
                        QKeySequence(Qt::CTRL | Qt::Key_D));
    actFlecha = criar("actFlecha", "&Flecha", "Abre o formulário das flechas", 9, QKeySequence(Qt::CTRL | Qt::Key_F));
    actSobre = criar("actSobre", "Sobre...", nullptr, -1, nenhum);
}

void TfrmVorlane::CriarMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Arquivo1 = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    Arquivo1->setObjectName(QStringLiteral("Arquivo1"));
    Arquivo1->addAction(actNovo);
    Arquivo1->addSeparator();
    Arquivo1->addAction(actAbrir);
    Arquivo1->addAction(actSalvar);
    Arquivo1->addSeparator();
    Arquivo1->addAction(actPreview);
    Arquivo1->addAction(actConfigurarImpressora);
    Arquivo1->addAction(actImprimir);
    Arquivo1->addSeparator();
    Arquivo1->addAction(actSair);

    Componentes1 = MainMenu1->addMenu(QStringLiteral("&Componentes"));
    Componentes1->setObjectName(QStringLiteral("Componentes1"));
    Componentes1->addAction(actDefletor);
    Componentes1->addAction(actFlecha);

    Ajuda1 = MainMenu1->addMenu(QStringLiteral("&Ajuda"));
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    Ajuda1->addAction(actSobre);

    // The pop-up shares the two component actions with their menu and opens on a right click over
    // the diagram.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(actDefletor);
    PopupMenu1->addAction(actFlecha);
}

void TfrmVorlane::CriarBarraFerramentas()
{
    // The :: prefix calls the free function instead of this member of the same name.
    ToolBar1 = ::CriarBarraFerramentas(centralWidget());
    ColocarNoTopo(ToolBar1, width());
    const auto botao = [this](QAction* acao, const char* name) {
        return CriarBotaoAcao(ToolBar1, QString::fromLatin1(name), acao);
    };
    btnNovo = botao(actNovo, "btnNovo");
    ToolBar1->addSeparator();
    btnAbrirArquivo = botao(actAbrir, "btnAbrirArquivo");
    btnSalvarArquivo = botao(actSalvar, "btnSalvarArquivo");
    ToolBar1->addSeparator();
    btnImprimir = botao(actImprimir, "btnImprimir");
    ToolBar1->addSeparator();
    btnPreview = botao(actPreview, "btnPreview");
    ToolBar1->addSeparator();
    ToolButton1 = botao(actDefletor, "ToolButton1");
    ToolButton4 = botao(actFlecha, "ToolButton4");
    ToolBar1->addSeparator();
    btnSair = botao(actSair, "btnSair");
}

void TfrmVorlane::CriarGrupoDados()
{
    GroupBox1 = new QGroupBox(QStringLiteral(" Dados: "), centralWidget());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 30, 241, 226);

    Label1 = NewCaption(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Descrição:"), 7, 20);
    Label2 = NewCaption(GroupBox1, QStringLiteral("Label2"), QStringLiteral("Diâmetro primário (D1):"), 7, 63);
    Label3 = NewCaption(GroupBox1, QStringLiteral("Label3"), QStringLiteral("f/D do primário:"), 7, 88);
    Label4 = NewCaption(GroupBox1, QStringLiteral("Label4"), QStringLiteral("Coeficiente ampliação (     ):"), 7, 113);
    Label5 = NewCaption(GroupBox1, QStringLiteral("Label5"), QStringLiteral("Afastamento plano focal (e):"), 7, 138);
    Label6 = NewCaption(GroupBox1, QStringLiteral("Label6"), QStringLiteral("Diâmetro do campo (i):"), 7, 163);
    // The γ over the blanks between the parentheses of its row's caption, in a serif
    // face whose line is 19 pixels high, as the symbol font's; its box reaches as far
    // past the middle of the blanks as it starts before it, so the centred letter sits
    // in the middle.
    Label7 = new TLabel(GroupBox1, QStringLiteral("Label7"));
    QFont simbolo(InstalledFamily(QStringLiteral("Times New Roman")));
    simbolo.setPixelSize(17);
    Label7->setFont(simbolo);
    const QString legenda = Label4->Caption();
    const QFontMetricsF medida(Label4->font());
    // For example, with Label4 at x 7, an advance of 120 up to and including "(" and 140 up to
    // ")", the middle is 7 + 130 = 137. The width then comes out as 2 × (137 − 121) = 32, which
    // puts the box at 121..153, centred on 137.
    const double meioBrancos = Label4->x() +
                               (medida.horizontalAdvance(legenda.left(legenda.indexOf(QLatin1Char('(')) + 1)) +
                                medida.horizontalAdvance(legenda.left(legenda.indexOf(QLatin1Char(')'))))) /
                                   2;
    constexpr int EsquerdaGama = 121;
    Label7->SetBox(QRect(EsquerdaGama, 107, qRound(2 * (meioBrancos - EsquerdaGama)), 19), Qt::AlignHCenter);
    Label7->SetCaption(QStringLiteral("γ"));

    edtTitulo = new QLineEdit(GroupBox1);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setGeometry(7, 35, 227, 21);
    edtTitulo->setMaxLength(255);
    // The record stores the description as Windows-1252 bytes.
    edtTitulo->setValidator(new TCp1252Validator(edtTitulo));

    edtD1 = NewNumericField(GroupBox1, QStringLiteral("edtD1"), QRect(143, 59, 91, 21));
    edtfD = NewNumericField(GroupBox1, QStringLiteral("edtfD"), QRect(143, 84, 91, 21));
    edty = NewNumericField(GroupBox1, QStringLiteral("edty"), QRect(143, 109, 91, 21));
    edte = NewNumericField(GroupBox1, QStringLiteral("edte"), QRect(143, 134, 91, 21));
    // This field is narrower than the others so that the button at x 213 fits beside it.
    edti = NewNumericField(GroupBox1, QStringLiteral("edti"), QRect(143, 159, 68, 21));

    btnDiametroCampo = new QToolButton(GroupBox1);
    btnDiametroCampo->setObjectName(QStringLiteral("btnDiametroCampo"));
    btnDiametroCampo->setGeometry(213, 159, 21, 21);
    btnDiametroCampo->setIcon(SvgIcon(QStringLiteral(":/designer/images/tres_pontos.svg")));
    btnDiametroCampo->setAutoRaise(true);
    // Clicking the button leaves the focus in the field being edited, and it is no tab stop.
    btnDiametroCampo->setFocusPolicy(Qt::NoFocus);

    btnOk = CriarBotaoOk(GroupBox1, QStringLiteral("btnOk"), QStringLiteral("&Ok"), QRect(83, 194, 75, 25));
    // Not the default button: Enter in a field does not press it.
    btnOk->setAutoDefault(false);
    btnOk->setDefault(false);
}

void TfrmVorlane::CriarDiagrama()
{
    Panel1 = CriarPainelDesenho(centralWidget(), QStringLiteral("Panel1"), QRect(250, 35, 535, 310));
    Image2 = CriarDesenho(Panel1, QStringLiteral("Image2"), QStringLiteral(":/designer/images/diagrama.svg"),
                          QRect(2, 2, 531, 306));
    // The request is answered in LigarEventos by showing PopupMenu1 at the click.
    Image2->setContextMenuPolicy(Qt::CustomContextMenu);

    lblD1 = CriarRotuloCrescente(Panel1, QStringLiteral("lblD1"), Crescer::Direita, 434, 11);
    lblD2 = CriarRotuloCrescente(Panel1, QStringLiteral("lblD2"), Crescer::Esquerda, 191, 75);
    lblr1 = CriarRotuloCrescente(Panel1, QStringLiteral("lblr1"), Crescer::Esquerda, 363, 41);
    lblr2 = CriarRotuloCrescente(Panel1, QStringLiteral("lblr2"), Crescer::Esquerda, 166, 98);
    lblf = CriarRotuloCentrado(Panel1, QStringLiteral("lblf"), 115, 191, 292);
    lbld = CriarRotuloCentrado(Panel1, QStringLiteral("lbld"), 197, 223, 210);
    lble = CriarRotuloCentrado(Panel1, QStringLiteral("lble"), 409, 223, 59);
    lblp1 = CriarRotuloCentrado(Panel1, QStringLiteral("lblp1"), 115, 240, 80);
    lblp2 = CriarRotuloCentrado(Panel1, QStringLiteral("lblp2"), 197, 240, 270);
    // The three summary labels stack 13 pixels apart from the same left edge.
    lblTxObstrucao = CriarRotuloCrescente(Panel1, QStringLiteral("lblTxObstrucao"), Crescer::Direita, 9, 16);
    lblFSistema = CriarRotuloCrescente(Panel1, QStringLiteral("lblFSistema"), Crescer::Direita, 9, 29);
    lblFD1 = CriarRotuloCrescente(Panel1, QStringLiteral("lblFD1"), Crescer::Direita, 9, 42);
}

void TfrmVorlane::CriarListas()
{
    ListView2 = new TListView(centralWidget());
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setGeometry(5, 260, 241, 176);
    ListView2->SetColumns({{QStringLiteral("Descrição"), 160}, {QStringLiteral("Valor"), 57, Qt::AlignRight}});

    ListView1 = new TListView(centralWidget());
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(250, 350, 535, 86);
    ListView1->SetColumns({{QStringLiteral("Descrição"), 233},
                           {QStringLiteral("Clássico"), 93, Qt::AlignHCenter},
                           {QStringLiteral("Dall-Kirkham"), 93, Qt::AlignHCenter},
                           {QStringLiteral("Ritchey-Chrétien"), 93, Qt::AlignHCenter}});
}

void TfrmVorlane::CriarDialogos()
{
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->setObjectName(QStringLiteral("PrinterSetupDialog1"));
}

QFileDialog* TfrmVorlane::OpenDialog1()
{
    // Created on first use and kept, so each dialog remembers its own folder. Escolher's
    // comparison with FSaveDialog1 relies on that pointer once it is set.
    if (!FOpenDialog1)
        FOpenDialog1 = CriarDialogoArquivo(this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen);
    return FOpenDialog1;
}

QFileDialog* TfrmVorlane::SaveDialog1()
{
    if (!FSaveDialog1)
        FSaveDialog1 = CriarDialogoArquivo(this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave);
    return FSaveDialog1;
}

void TfrmVorlane::LigarEventos()
{
    const auto acao = [this](QAction* a, void (TfrmVorlane::*handler)(QObject*)) {
        // Each action handler runs inside Protected and receives its own action as Sender.
        connect(a, &QAction::triggered, this, Protected([this, a, handler] { (this->*handler)(a); }));
    };
    acao(actNovo, &TfrmVorlane::actNovoExecute);
    acao(actAbrir, &TfrmVorlane::actAbrirExecute);
    acao(actSalvar, &TfrmVorlane::actSalvarExecute);
    acao(actPreview, &TfrmVorlane::actPreviewExecute);
    acao(actConfigurarImpressora, &TfrmVorlane::actConfigurarImpressoraExecute);
    acao(actImprimir, &TfrmVorlane::actImprimirExecute);
    acao(actSair, &TfrmVorlane::actSairExecute);
    acao(actDefletor, &TfrmVorlane::actDefletorExecute);
    acao(actFlecha, &TfrmVorlane::actFlechaExecute);
    acao(actSobre, &TfrmVorlane::actSobreExecute);

    // One table drives both directions: CampoChange stores a field into its member, and
    // PreencherCampos writes every member back to its field, in this order.
    FCampos = {{edtD1, &TProjeto::D1},
               {edtfD, &TProjeto::fD},
               {edty, &TProjeto::Gama},
               {edte, &TProjeto::e},
               {edti, &TProjeto::i}};
    for (const TCampoFigura& c : FCampos)
        connect(c.Campo, &TCurrencyEdit::Change, this, [this, c] { CampoChange(c.Campo); });
    connect(edtTitulo, &QLineEdit::textChanged, this, Protected([this] { edtTituloChange(edtTitulo); }));

    connect(btnOk, &QPushButton::clicked, this, Protected([this] { btnOkClick(btnOk); }));
    frReport1->OnBeginDoc = [this] { frReport1BeginDoc(frReport1); };
    connect(btnDiametroCampo, &QToolButton::clicked, this,
            Protected([this] { btnDiametroCampoClick(btnDiametroCampo); }));

    // Both lists share the same handlers, each receiving its own list as Sender.
    for (TListView* lista : {ListView2, ListView1}) {
        connect(lista, &TListView::Enter, this, [this, lista] { ListView2Enter(lista); });
        connect(lista, &TListView::Exit, this, [this, lista] { ListView2Exit(lista); });
        connect(lista, &TListView::SelectItem, this,
                [this, lista](QTreeWidgetItem* item, bool selected) { ListView2SelectItem(lista, item, selected); });
        // Clearing a list empties the status bar only if the bar shows one of that list's
        // captions.
        connect(lista, &TListView::Clearing, this, [this, lista] { ListaStatus::Esvaziar(lista, StatusBar1); });
    }

    connect(Image2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(Image2->mapToGlobal(ponto)); });
}

bool TfrmVorlane::event(QEvent* event)
{
    // Menus and tool buttons send their status tips up to the window; the status bar
    // shows only what the lists put there.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

// ---- creation and the input fields ---------------------------------------------------

void TfrmVorlane::FormCreate(QObject* /*Sender*/)
{
    // The record is reset and the diagram labels captioned, but the fields are not filled here.
    LockSize(this);
    LimparProjeto();
    CalcularProjeto();
}

void TfrmVorlane::AtribuirValor(TCurrencyEdit* Campo, double Valor)
{
    // The field's change event runs inside; its error belongs to whoever assigned.
    CallFromCode([Campo, Valor] { Campo->SetValue(Valor); });
}

void TfrmVorlane::CampoChange(QObject* Sender)
{
    // The change is stored first so that the recomputation sees the new figure; the diagram
    // follows each keystroke.
    GuardarFigura(FCampos, Sender);
    CalcularProjeto();
}

void TfrmVorlane::edtTituloChange(QObject* Sender)
{
    // The 255-character limit matches the field's maximum length; the record keeps the text as
    // Windows-1252 bytes.
    const QString texto = static_cast<QLineEdit*>(Sender)->text().left(255);
    Projeto.TituloProjeto.Atribuir(EncodeCp1252(texto));
}

void TfrmVorlane::CalcularProjeto()
{
    // The labels are captioned only once every step is done: a step that overflows
    // leaves them as they were.
    CalcularPrimeiraOrdem(Projeto);
    const TProjeto& P = Projeto;

    Legendar(lbld, Format(QStringLiteral("d = %n"), P.d));
    Legendar(lble, Format(QStringLiteral("e = %n"), P.e));
    Legendar(lblp1, Format(QStringLiteral("p = %n"), P.p));
    Legendar(lblp2, Format(QStringLiteral("p' = %n"), P.pLinha));
    Legendar(lblD2, Format(QStringLiteral("D2 = %n"), P.D2));
    Legendar(lblr2, Format(QStringLiteral("r2 = %n"), P.r2));
    Legendar(lblf, Format(QStringLiteral("f1 = %n"), P.f1));
    Legendar(lblr1, Format(QStringLiteral("r1 = %n"), P.r1));
    Legendar(lblD1, Format(QStringLiteral("D1 = %n"), P.D1));
    Legendar(lblFSistema, Format(Texto(sFmtDistanciaFocalSistema), P.F));
    Legendar(lblTxObstrucao, Format(Texto(sFmtTaxaObstrucao), P.Tx));
    Legendar(lblFD1, Format(Texto(sFmtRelacaoFocalSistema), P.FD1));
}

void TfrmVorlane::PreencherCampos()
{
    // Each field whose text changes stores what it now reads and recomputes, inside
    // the assignment.
    for (const TCampoFigura& c : FCampos)
        AtribuirValor(c.Campo, Projeto.*c.Figura);
    edtTitulo->setText(DecodeCp1252(Projeto.TituloProjeto.Texto()));
}

// ---- Ok and the result lists -----------------------------------------------------------

void TfrmVorlane::btnOkClick(QObject* /*Sender*/)
{
    // The hourglass is held for the method's scope, spanning the conic computation and the list
    // filling.
    THourglass ampulheta;
    MontarResultados();
    // Focusing the value list raises its Enter, which shows the selected row's caption or selects
    // the first row.
    ListView2->setFocus();
}

void TfrmVorlane::MontarResultados()
{
    // The conic values are computed on top of the first-order figures that CalcularProjeto already
    // left in Projeto.
    CalcularConicas(Projeto);
    const TProjeto& P = Projeto;

    // Every text is formed before the lists are touched, so a figure that cannot be
    // shown leaves both lists and the table as they were.
    const char* const n = "%n";
    const QStringList b1 = {Numero(n, P.b1Classico), Numero(n, P.b1DallKirkham), Numero(n, P.b1RitcheyChretien)};
    const QStringList b2 = {Numero(n, P.b2Classico), Numero(n, P.b2DallKirkham), Numero(n, P.b2RitcheyChretien)};
    const struct {
        const char* Caption;
        QString Valor;
    } valores[] = {
        {sDiametroPrimario, Numero(n, P.D1)},
        {sDiametroSecundario, Numero(n, P.D2)},
        {sAreaPrimario, Numero(n, P.AreaPrimario)},
        {sAreaSecundario, Numero(n, P.AreaSecundario)},
        {sRaioPrimario, Numero(n, P.r1)},
        {sRaioSecundario, Numero(n, P.r2)},
        {sDistanciaFocalPrimario, Numero(n, P.f1)},
        {sRelacaoFocalPrimario, Numero(n, P.fD)},
        {sCoeficienteAmpliacao, Numero(n, P.Gama)},
        {sDiametroCampo, Numero(n, P.i)},
        {sDistanciaFocalSistema, Numero(n, P.F)},
        {sRelacaoFocalSistema, Numero(n, P.FD1)},
        {sDistanciaPrimarioSecundario, Numero(n, P.d)},
        {sDistanciaPrimarioFocoSistema, Numero(n, P.e)},
        {sDistanciaSecundarioFocoPrimario, Numero(n, P.p)},
        {sDistanciaSecundarioFocoSistema, Numero(n, P.pLinha)},
        {sTaxaObstrucao, Numero("%n%%", P.Tx)},
        {sFlechaPrimario, Numero(n, P.Sag1)},
        {sFlechaSecundario, Numero(n, P.Sag2)},
    };

    // Each clear fires that list's Clearing signal, so a caption of a removed row leaves the
    // status bar.
    ListView1->ClearItems();
    ListView2->ClearItems();
    // Two rows of three columns each: primary and secondary, one value for each design.
    ListView1->AddItem(Texto(sDeformacaoPrimario), b1);
    ListView1->AddItem(Texto(sDeformacaoSecundario), b2);
    for (const auto& linha : valores)
        ListView2->AddItem(Texto(linha.Caption), {linha.Valor});

    // The report's rows repeat the value list, row for row.
    if (!dtDados->Active())
        dtDados->Open();
    if (!dtDados->IsEmpty())
        dtDados->EmptyTable();
    // Rows are copied from the list's own text, not from the values array, so the report shows
    // exactly what the list shows: 19 rows.
    for (int k = 0; k < ListView2->Count(); ++k) {
        const QTreeWidgetItem* item = ListView2->Item(k);
        dtDados->Append();
        dtDadosDescricao->SetAsString(item->text(0));
        dtDadosValor->SetAsString(item->text(1));
        dtDados->Post();
    }
}

void TfrmVorlane::ListView2Enter(QObject* Sender)
{
    // Entering, leaving and selecting all defer to ListaStatus with the main window's status bar.
    ListaStatus::Entrar(static_cast<TListView*>(Sender), StatusBar1);
}

void TfrmVorlane::ListView2Exit(QObject* /*Sender*/)
{
    ListaStatus::Sair(StatusBar1);
}

void TfrmVorlane::ListView2SelectItem(QObject* /*Sender*/, QTreeWidgetItem* Item, bool Selected)
{
    ListaStatus::Selecionar(StatusBar1, Item, Selected);
}

// ---- file commands ---------------------------------------------------------------------

bool TfrmVorlane::Escolher(QFileDialog* Dialogo, QString& Nome)
{
    // Each dialog offers the name last chosen in it.
    QString& ultimo = Dialogo == FSaveDialog1 ? FArquivoSalvo : FArquivoAberto;
    Dialogo->selectFile(ultimo);
    const QStringList nomes = Services().RunFileDialog(*Dialogo);
    // Cancel gives an empty list or an empty first name. Then Nome is untouched and the remembered
    // name is kept.
    if (nomes.isEmpty() || nomes.first().isEmpty())
        return false;
    ultimo = nomes.first();
    Nome = ultimo;
    return true;
}

void TfrmVorlane::actNovoExecute(QObject* /*Sender*/)
{
    LimparProjeto();
    // The table is emptied only when it is open and holds rows.
    if (dtDados->Active() && !dtDados->IsEmpty())
        dtDados->EmptyTable();
    ListView1->ClearItems();
    ListView2->ClearItems();
    // Filling the fields last makes each changed field store its figure and recompute from the
    // reset record.
    PreencherCampos();
}

void TfrmVorlane::actAbrirExecute(QObject* /*Sender*/)
{
    QString nome;
    if (!Escolher(OpenDialog1(), nome))
        return;
    THourglass ampulheta;
    // The path is converted to the local 8-bit file-name encoding for the std::string reader.
    LerProjeto(Projeto, QFile::encodeName(nome).toStdString());
    // Labels are recomputed first because fields whose text does not change fire no Change. Then
    // the fields are filled, and the lists are rebuilt from the record just read.
    CalcularProjeto();
    PreencherCampos();
    MontarResultados();
}

void TfrmVorlane::actSalvarExecute(QObject* /*Sender*/)
{
    QString nome;
    if (!Escolher(SaveDialog1(), nome))
        return;
    // Saving writes the record as it stands; nothing is recomputed.
    GravarProjeto(Projeto, QFile::encodeName(nome).toStdString());
}

void TfrmVorlane::actSairExecute(QObject* /*Sender*/)
{
    close();
}

// ---- commands of the printing, the report and the other windows ----------------------

void TfrmVorlane::actImprimirExecute(QObject* /*Sender*/)
{
    ImprimirRelatorio(this, btnOk, PrintDialog1, frReport1);
}

void TfrmVorlane::actPreviewExecute(QObject* /*Sender*/)
{
    VisualizarRelatorio(this, btnOk, frReport1, QString::fromUtf8(sTituloPreviewProjeto));
}

void TfrmVorlane::actConfigurarImpressoraExecute(QObject* /*Sender*/)
{
    // A printer chosen here is the current one for every later print.
    PrinterSetupDialog1->Execute(this);
}

void TfrmVorlane::actDefletorExecute(QObject* /*Sender*/)
{
    // A new window each time; it frees itself once it has closed and control is back
    // in the event loop. Its result is not used.
    auto* defletor = new TfrmDefletor(this);
    defletor->exec();
}

void TfrmVorlane::actFlechaExecute(QObject* /*Sender*/)
{
    // The window frees itself once it has closed; its result is not used.
    auto* flecha = new TfrmFlecha(this);
    flecha->exec();
}

TDadosSobre DadosSobreVorlane()
{
    // The About window's layout and texts: client size, centring, the picture's place and size,
    // and four resource strings.
    TDadosSobre dados;
    dados.AreaCliente = QSize(333, 153);
    dados.CentrarNaTela = true;
    dados.Imagem = QStringLiteral(":/designer/images/sobre.svg");
    dados.PosicaoImagem = QPoint(2, 2);
    dados.TamanhoImagem = QSize(132, 137);
    dados.Titulo = QString::fromUtf8(sTituloSobre);
    dados.Versao = QString::fromUtf8(sVersao);
    dados.Programa = QString::fromUtf8(sTituloPrograma);
    dados.Ano = QString::fromUtf8(sAno);
    return dados;
}

void TfrmVorlane::actSobreExecute(QObject* /*Sender*/)
{
    auto* sobre = new TfrmSobre(this, DadosSobreVorlane());
    sobre->exec();
}

void TfrmVorlane::btnDiametroCampoClick(QObject* /*Sender*/)
{
    // 0 is no result (Cancel, or a design without F): the field stays as it is. Any
    // other value is set like a typed one, so the record takes it and recomputes.
    auto* dialogo = new TfrmDiametroCampo(this);
    const double diametro = dialogo->ObterDiametroCampo();
    if (diametro != 0)
        AtribuirValor(edti, diametro);
}

void TfrmVorlane::frReport1BeginDoc(QObject* /*Sender*/)
{
    // Each call names a memo of the loaded template and gives it its text, formatted like the
    // diagram labels. Because this runs at every report start, each print and preview shows the
    // record as it is at that moment.
    const TEscritorMemos escrever(frReport1);
    const TProjeto& P = Projeto;
    escrever("Memo9", DecodeCp1252(P.TituloProjeto.Texto()));
    escrever("Memo1", "D1 = %n", P.D1);
    escrever("Memo3", "D2 = %n", P.D2);
    escrever("Memo4", "r1 = %n", P.r1);
    escrever("Memo2", "r2 = %n", P.r2);
    escrever("Memo11", "f = %n", P.f1);
    escrever("Memo5", "d = %n", P.d);
    escrever("Memo6", "e = %n", P.e);
    escrever("Memo7", "p = %n", P.p);
    escrever("Memo8", "p' = %n", P.pLinha);
    escrever("Memo16", sFmtTaxaObstrucao, P.Tx);
    escrever("Memo17", sFmtDistanciaFocalSistema, P.F);
    escrever("Memo18", sFmtRelacaoFocalSistema, P.FD1);
    escrever("Memo19", "Sag1 = %n", P.Sag1);
    escrever("Memo20", "Sag2 = %n", P.Sag2);
    // D1 and D2 also appear in a second pair of memos.
    escrever("Memo21", "D1 = %n", P.D1);
    escrever("Memo22", "D2 = %n", P.D2);
    escrever("Memo28", QString::fromUtf8(sDeformacaoPrimario));
    escrever("Memo29", "%n", P.b1Classico);
    escrever("Memo30", "%n", P.b1DallKirkham);
    escrever("Memo31", "%n", P.b1RitcheyChretien);
    escrever("Memo32", QString::fromUtf8(sDeformacaoSecundario));
    escrever("Memo33", "%n", P.b2Classico);
    escrever("Memo34", "%n", P.b2DallKirkham);
    escrever("Memo35", "%n", P.b2RitcheyChretien);
}
