/*
 * Builds the launcher's fixed-size window and starts one of three programs from it. The
 * constructor's steps run in a needed order: the icon lists must exist before the actions take
 * their icons, the actions before the menus list them and before the signals are wired, and the
 * menu bar before FormCreate computes the window's height. Double-click and Enter on the list pass
 * the selected row, and the three program actions pass their data, to ExecutarPrograma as an index
 * into Programas. The list rows, the action data and the table entries therefore share one order.
 */
#include "Principal.h"

#include "Application.h"
#include "Forms.h"
#include "Shell.h"
#include "Sobre.h"
#include "WindowFont.h"

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

namespace {

// The programs by index: the platform's executable names, looked up in the launcher's
// folder.
#ifdef Q_OS_WIN
const char* const Programas[] = {"Vorlane.exe", "Halvek.exe", "Preview.exe"};
#else
const char* const Programas[] = {"Vorlane", "Halvek", "Preview"};
#endif
// Entry count of the table, 3 here; ExecutarPrograma starts nothing for an index outside 0 to 2.
constexpr int NumeroProgramas = int(sizeof(Programas) / sizeof(Programas[0]));

// Client area below the menu bar: the list with its margins, then the status bar.
constexpr int LarguraCliente = 303;
constexpr int AlturaLista = 381;
// The window's height is these two plus the menu bar's, which is only known at run time and is
// added in FormCreate.
constexpr int AlturaStatus = 19;

} // namespace

TDadosSobre DadosSobreQuenlar()
{
    TDadosSobre dados;
    dados.AreaCliente = QSize(335, 154);
    dados.CentrarNaTela = false;
    dados.Imagem = QStringLiteral(":/launcher/images/sobre_quenlar.svg");
    dados.PosicaoImagem = QPoint(3, 6);
    dados.TamanhoImagem = QSize(129, 129);
    dados.Titulo = QStringLiteral("Sobre...");
    // Adjacent string literals join at compile time, so QUENLAR_VERSAO must expand to a string
    // literal.
    dados.Versao = QStringLiteral("Versão " QUENLAR_VERSAO);
    dados.Programa = QStringLiteral("Quenlar");
    dados.Ano = QStringLiteral("2007");
    return dados;
}

TfrmQuenlar::TfrmQuenlar(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmQuenlar"));
    CriarComponentes();
    CriarAcoes();
    CriarMenus();
    LigarEventos();
    FormCreate(this);
}

void TfrmQuenlar::CriarComponentes()
{
    setWindowTitle(QStringLiteral("Quenlar"));
    setWindowIcon(QIcon(QStringLiteral(":/launcher/images/quenlar.svg")));
    SetupMainWindowButtons(this);
    setFont(WindowFont());

    const auto imagem = [](const char* nome) {
        return QIcon(QStringLiteral(":/launcher/images/") + QString::fromLatin1(nome));
    };
    // ImageList1 is indexed by the list entries, ImageList2 by the actions; ImageList2 puts the
    // exit icon first, so each tube or document icon sits one place further on (short tube: 1 in
    // ImageList1, 2 in ImageList2).
    ImageList1 = {imagem("telescopio_longo.svg"), imagem("telescopio_curto.svg"), imagem("documento_imagem.svg")};
    ImageList2 = {imagem("sair.svg"), imagem("telescopio_longo.svg"), imagem("telescopio_curto.svg"),
                  imagem("documento_imagem.svg")};

    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    centro->setFixedSize(LarguraCliente, AlturaLista);
    setCentralWidget(centro);

    ListView1 = new QListWidget(centro);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // Leaves 5-pixel margins left and top inside the 303 x 381 client area: 5 + 291 leaves 7 on
    // the right, and 5 + 371 leaves 5 below.
    ListView1->setGeometry(5, 5, 291, 371);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setWrapping(true);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setSpacing(8);
    ListView1->setWordWrap(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setDragEnabled(false);
    const struct {
        const char* Caption;
        int Imagem;
    } entradas[] = {{"Vorlane", 1}, {"Halvek", 0}, {"Visualizar Projetos", 2}};
    for (const auto& entrada : entradas)
        new QListWidgetItem(ImageList1.at(entrada.Imagem), QString::fromUtf8(entrada.Caption), ListView1);
    // Starts with no selection and no current row, so Enter or a double-click before a choice
    // yields index -1 and starts nothing.
    ListView1->clearSelection();
    ListView1->setCurrentRow(-1, QItemSelectionModel::NoUpdate);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(AlturaStatus);
    setStatusBar(StatusBar1);
}

void TfrmQuenlar::CriarAcoes()
{
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    // Icons come from ImageList2, so CriarComponentes must have filled it first; each action is
    // owned by ActionList1, and its data is the index that ExecutarPrograma receives.
    const auto criar = [this](const char* name, const char* caption, int tag, int imagem, const char* atalho) {
        auto* action = new QAction(ImageList2.at(imagem), QString::fromUtf8(caption), ActionList1);
        action->setObjectName(QString::fromLatin1(name));
        action->setData(tag);
        action->setShortcut(QKeySequence(QString::fromLatin1(atalho)));
        action->setShortcutContext(Qt::WindowShortcut);
        // Shortcuts work from anywhere in the window, with or without the menu.
        addAction(action);
        return action;
    };
    actVorlane = criar("actVorlane", "&Vorlane", 0, 2, "Ctrl+V");
    actHalvek = criar("actHalvek", "&Halvek", 1, 1, "Ctrl+H");
    actVisualizar = criar("actVisualizar", "&Visualizar projeto", 2, 3, "Ctrl+P");
    // Its tag 0 is not read, because actSair is wired to actSairExecute and not to ActionExecute.
    actSair = criar("actSair", "&Sair", 0, 0, "Ctrl+Q");
}

void TfrmQuenlar::CriarMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // A non-native bar stays inside the window, so its size hint counts towards the height set in
    // FormCreate.
    MainMenu1->setNativeMenuBar(false);

    Arquivo1 = MainMenu1->addMenu(QStringLiteral("&Arquivo"));
    Arquivo1->setObjectName(QStringLiteral("Arquivo1"));
    Arquivo1->addAction(actVorlane);
    Arquivo1->addAction(actHalvek);
    Arquivo1->addAction(actVisualizar);
    Arquivo1->addSeparator();
    Arquivo1->addAction(actSair);

    Sobre1 = MainMenu1->addAction(QStringLiteral("Sobre..."));
    Sobre1->setObjectName(QStringLiteral("Sobre1"));
}

void TfrmQuenlar::LigarEventos()
{
    for (QAction* action : {actVorlane, actHalvek, actVisualizar})
        connect(action, &QAction::triggered, this, Protected([this, action] { ActionExecute(action); }));
    connect(actSair, &QAction::triggered, this, Protected([this] { actSairExecute(actSair); }));
    connect(Sobre1, &QAction::triggered, this, Protected([this] { Sobre1Click(Sobre1); }));
    // Double-clicks anywhere in the list, empty spots included, and keys before the
    // list handles them.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
}

void TfrmQuenlar::FormCreate(QObject* /*Sender*/)
{
    // Sized before LockSize fixes the minimum and maximum to this size, and before CenterOnScreen,
    // which centres by the frame's current size.
    resize(LarguraCliente, MainMenu1->sizeHint().height() + AlturaLista + AlturaStatus);
    LockSize(this);
    CenterOnScreen(this);
}

bool TfrmQuenlar::eventFilter(QObject* watched, QEvent* event)
{
    // A press on an empty spot has already cleared the selection, so a double-click
    // there finds none.
    // Only the left button's double-click is the list's double-click.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunProtected([this] { ListView1DblClick(ListView1); });
    } else if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Carriage return, the character ListView1KeyPress tests for; Return and the keypad's
            // Enter both map to it.
            QChar key(13);
            RunProtected([this, &key] { ListView1KeyPress(ListView1, key); });
        }
    }
    // The base filter's result is returned, so the list still receives the double-click and the
    // key itself.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmQuenlar::ListView1DblClick(QObject* /*Sender*/)
{
    ExecutarPrograma(IndiceSelecionado());
}

void TfrmQuenlar::ListView1KeyPress(QObject* /*Sender*/, QChar& Key)
{
    if (Key == QChar(13))
        ExecutarPrograma(IndiceSelecionado());
}

void TfrmQuenlar::ActionExecute(QObject* Sender)
{
    // Sender must be one of the three program actions; its data 0, 1 or 2 is the program index.
    ExecutarPrograma(static_cast<QAction*>(Sender)->data().toInt());
}

void TfrmQuenlar::actSairExecute(QObject* /*Sender*/)
{
    close();
}

void TfrmQuenlar::Sobre1Click(QObject* /*Sender*/)
{
    // The box frees itself once it has closed.
    auto* sobre = new TfrmSobre(this, DadosSobreQuenlar());
    sobre->exec();
}

void TfrmQuenlar::ExecutarPrograma(int Indice)
{
    // Nothing selected: no program to start.
    if (Indice < 0 || Indice >= NumeroProgramas)
        return;
    // Without a folder of its own the name would be looked up somewhere else: nothing
    // starts.
    const QString pasta = ProgramFolder();
    if (pasta.isEmpty())
        return;
    // Started detached, not awaited; a program that is missing or cannot run is
    // ignored.
    ShellStartProgram(QString::fromLatin1(Programas[Indice]), pasta);
}

int TfrmQuenlar::IndiceSelecionado() const
{
    const QList<QListWidgetItem*> selecionados = ListView1->selectedItems();
    // Single selection leaves at most one selected item, and its row is the program index.
    return selecionados.isEmpty() ? -1 : ListView1->row(selecionados.first());
}
