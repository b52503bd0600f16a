#pragma once
// The designer's main window: the five figures and the description of a design, the
// first-order figures over the telescope diagram as the user types, the conic constants
// and the value list on Ok, and the commands of the program (file, print, the other
// windows) in one action list shared by the menu, the tool bar and the diagram's pop-up
// menu. It keeps no design data of its own: everything lives in Projeto.

#include "CamposFiguras.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>

#include <functional>

class QAction;
class QEvent;
class QFileDialog;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QSvgWidget;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TCurrencyEdit;
class TField;
class TLabel;
class TListView;
class TPrintDialog;
class TPrinterSetupDialog;
class TRxMemoryData;
struct TDadosSobre;
class TfrDBDataSet;
class TfrReport;

class TfrmVorlane : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmVorlane(QWidget* parent = nullptr);

    // Menu bar, tool bar and pop-up menu; every command is one action of ActionList1
    // (the actions' parent) with its image from ImageList1.
    QMenuBar* MainMenu1;
    QMenu* Arquivo1;
    QMenu* Componentes1;
    QMenu* Ajuda1;
    QMenu* PopupMenu1;
    QObject* ActionList1;
    QList<QIcon> ImageList1;
    QAction* actNovo;
    QAction* actAbrir;
    QAction* actSalvar;
    QAction* actPreview;
    QAction* actConfigurarImpressora;
    QAction* actImprimir;
    QAction* actSair;
    QAction* actDefletor;
    QAction* actFlecha;
    QAction* actSobre;

    QToolBar* ToolBar1;
    QToolButton* btnNovo;
    QToolButton* btnAbrirArquivo;
    QToolButton* btnSalvarArquivo;
    QToolButton* btnImprimir;
    QToolButton* btnPreview;
    QToolButton* ToolButton1; // Defletor
    QToolButton* ToolButton4; // Flecha
    QToolButton* btnSair;

    // The input group.
    QGroupBox* GroupBox1;
    TLabel* Label1; // "Descrição:"
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7; // the γ over the blanks of Label4
    QLineEdit* edtTitulo;
    TCurrencyEdit* edtD1;
    TCurrencyEdit* edtfD;
    TCurrencyEdit* edty;
    TCurrencyEdit* edte;
    TCurrencyEdit* edti;
    QToolButton* btnDiametroCampo;
    QPushButton* btnOk;

    // The diagram and the figures over it.
    QWidget* Panel1;
    QSvgWidget* Image2;
    TLabel* lblD1;
    TLabel* lblD2;
    TLabel* lblr1;
    TLabel* lblr2;
    TLabel* lblf;
    TLabel* lbld;
    TLabel* lble;
    TLabel* lblp1;
    TLabel* lblp2;
    TLabel* lblTxObstrucao;
    TLabel* lblFSistema;
    TLabel* lblFD1;

    TListView* ListView2; // value list
    TListView* ListView1; // conic constants
    QStatusBar* StatusBar1;

    // The open and save dialogs, built when a command first needs one (a file dialog
    // brings a file-system model and its watcher thread); from then on each keeps its
    // folder, first the program folder, and offers the name last chosen in it.
    QFileDialog* OpenDialog1();
    QFileDialog* SaveDialog1();
    // The print dialog asks for the printer and the copies; the set-up dialog only for
    // the printer. Both open with, and choose, the program's one current printer.
    TPrintDialog* PrintDialog1;
    TPrinterSetupDialog* PrinterSetupDialog1;

    // Result rows for the main report: one row per row of the value list.
    TRxMemoryData* dtDados;
    TField* dtDadosDescricao;
    TField* dtDadosValor;

    // The main report: its template, and its link to the result rows.
    TfrReport* frReport1;
    TfrDBDataSet* frDBDataSet1;

    // Sets a numeric field from code. Its change event runs inside, and an error raised
    // there comes out of this call, as from any assignment.
    void AtribuirValor(TCurrencyEdit* Campo, double Valor);

    // Event handlers.
    void FormCreate(QObject* Sender);
    // Change event of each of the five figure fields: its figure, then the recomputation.
    void CampoChange(QObject* Sender);
    void edtTituloChange(QObject* Sender);
    void btnOkClick(QObject* Sender);
    void ListView2Enter(QObject* Sender);
    void ListView2Exit(QObject* Sender);
    void ListView2SelectItem(QObject* Sender, QTreeWidgetItem* Item, bool Selected);
    void actNovoExecute(QObject* Sender);
    void actAbrirExecute(QObject* Sender);
    void actSalvarExecute(QObject* Sender);
    void actSairExecute(QObject* Sender);

    // Printing, the report and the other windows.
    void actImprimirExecute(QObject* Sender);
    void actPreviewExecute(QObject* Sender);
    void actConfigurarImpressoraExecute(QObject* Sender);
    void actDefletorExecute(QObject* Sender);
    void actFlechaExecute(QObject* Sender);
    void actSobreExecute(QObject* Sender);
    void btnDiametroCampoClick(QObject* Sender);
    void frReport1BeginDoc(QObject* Sender);

    // First-order figures into Projeto and the labels over the diagram.
    void CalcularProjeto();
    // The inputs of Projeto into the six input fields.
    void PreencherCampos();
    // Conic constants into Projeto, both lists and dtDados.
    void MontarResultados();

protected:
    bool event(QEvent* event) override;

private:
    void CriarComponentes();
    void CriarAcoes();
    void CriarMenus();
    void CriarBarraFerramentas();
    void CriarGrupoDados();
    void CriarDiagrama();
    void CriarListas();
    void CriarDialogos();
    void LigarEventos();

    bool Escolher(QFileDialog* Dialogo, QString& Nome);

    // edtD1, edtfD, edty, edte and edti with D1, fD, Gama, e and i, in filling order.
    TCamposFiguras FCampos;
    QFileDialog* FOpenDialog1 = nullptr;
    QFileDialog* FSaveDialog1 = nullptr;
    QString FArquivoAberto;
    QString FArquivoSalvo;
};

// The designer's about box: its texts from the designer's text table, centred on the
// screen.
TDadosSobre DadosSobreVorlane();
