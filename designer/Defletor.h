#pragma once
// The baffle window: takes the tube and glare-stop inputs into the design record, works
// out the baffle lengths and the glare stops from them and from the main design, and
// lists them. It keeps no data of its own: inputs and results live in Projeto, the
// single stops in RxMemoryData1.

#include "CamposFiguras.h"
#include "Forms.h"

#include <vector>

class QGroupBox;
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
class TRxMemoryData;
class TPrintDialog;
class TfrDBDataSet;
class TfrReport;
struct TGlare;

class TfrmDefletor : public TFreeOnCloseForm {
    Q_OBJECT
public:
    // Created with its owner, a new one for each opening; it frees itself once it has
    // closed and control is back in the event loop.
    explicit TfrmDefletor(QWidget* AOwner);

    // Components, each with its objectName.
    QToolBar* ToolBar1;
    QToolButton* btnImprimir;
    QToolButton* btnPreview;
    QToolButton* btnSair;

    QGroupBox* GroupBox1;
    TLabel* Label7;
    TLabel* Label12;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label11;
    TCurrencyEdit* edtDDi;
    TCurrencyEdit* edtDDe;
    TCurrencyEdit* edtLTotal;
    TCurrencyEdit* edtnG;
    TCurrencyEdit* edtSSDe;
    QPushButton* btnOk;

    QWidget* Panel1;
    QSvgWidget* Image1;
    TLabel* lblDG;
    TLabel* Label2;
    TLabel* Label1;
    TLabel* Label3;
    TLabel* lblL;
    TLabel* lblZ1;
    TLabel* Label6;

    TLabel* Label4;
    TListView* ListView2; // criteria: L, L1, L2, DG
    TLabel* Label10;
    TListView* ListView1; // one row per glare stop
    QStatusBar* StatusBar1;

    // Glare-stop table: one row per stop of the last pass.
    TRxMemoryData* RxMemoryData1;
    TField* RxMemoryData1Glare;
    TField* RxMemoryData1Posicao;
    TField* RxMemoryData1Diametro;

    // The baffle report: its template, and its link to the glare-stop table.
    TfrReport* frReport1;
    TfrDBDataSet* frDBDataSet1;
    // Asks for the printer and the number of copies of a print.
    TPrintDialog* PrintDialog1;

    // Event handlers.
    void FormCreate(QObject* Sender);
    void btnOkClick(QObject* Sender);
    void btnSairClick(QObject* Sender);
    // Change event of edtDDi, edtDDe, edtLTotal and edtSSDe: the field's figure.
    void CampoChange(QObject* Sender);
    void edtnGChange(QObject* Sender);
    void ListView2Enter(QObject* Sender);
    void ListView2SelectItem(QObject* Sender, QTreeWidgetItem* Item, bool Selected);
    void ListView2Exit(QObject* Sender);

    // Report commands and the report's start handler.
    void btnImprimirClick(QObject* Sender);
    void btnPreviewClick(QObject* Sender);
    void frReport1BeginDoc(QObject* Sender);

private:
    void CriarComponentes();
    void LigarEventos();

    void CarregarDados();
    void ExibirResultados();
    void CalcularDefletor();
    void GerarGlares();
    void MostrarGlares(const std::vector<TGlare>& Glares);

    // edtDDi, edtDDe, edtLTotal and edtSSDe with DDi, DDe, LTotal and SSDe.
    TCamposFiguras FCampos;
};
