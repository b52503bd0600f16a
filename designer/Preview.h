#pragma once
// The designer's print-preview window: a report's prepared pages in the preview control,
// with a tool bar to open and save prepared reports, set up the printer, print, zoom in
// steps of 20 per cent, by the up-down's arrows or to a typed percentage, and fit the
// page or its width. A report command creates one for every preview, owned by the
// window that runs it; closing only hides it, and it goes with its owner.

#include "Forms.h"

#include <QIcon>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class TPrinterSetupDialog;
class TUpDown;
class TfrPreview;
enum class TUpDownDirection;

class TfrmPreview : public TForm {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget* AOwner);

    // Components, each with its objectName.
    QToolBar* ToolBar1;
    QList<QIcon> ImageList1; // the tool bar's pictures, in its order
    QToolButton* btnAbrir;
    QToolButton* btnSalvar;
    QToolButton* btnConfigurarImpressora;
    QToolButton* btnImprimir;
    QToolButton* btnZoomIn;
    QWidget* Panel1; // the zoom group
    QLineEdit* Edit1;
    TUpDown* UpDown1;
    QLabel* Label1;
    QToolButton* btnZoomOut;
    QToolButton* btnAjustarAPagina;
    QToolButton* btnAjustarALargura;
    QToolButton* btnSair;
    TfrPreview* frPreview1;
    TPrinterSetupDialog* PrinterSetupDialog1;

    // The title, also the window's caption.
    QString Titulo() const { return FTitulo; }
    void SetTitulo(const QString& Value);

    // Event handlers.
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void btnAbrirClick(QObject* Sender);
    void btnSalvarClick(QObject* Sender);
    void btnConfigurarImpressoraClick(QObject* Sender);
    void btnImprimirClick(QObject* Sender);
    void btnZoomInClick(QObject* Sender);
    void btnZoomOutClick(QObject* Sender);
    void btnAjustarAPaginaClick(QObject* Sender);
    void btnAjustarALarguraClick(QObject* Sender);
    void btnSairClick(QObject* Sender);
    // Key: the typed character; set to 0 it does not reach the field.
    void Edit1KeyPress(QObject* Sender, QChar& Key);
    void UpDown1ChangingEx(QObject* Sender, bool& AllowChange, qint16 NewValue, TUpDownDirection Direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriarComponentes();
    void LigarEventos();
    // The whole part of the preview's zoom into the up-down.
    void LevarZoomAoUpDown();

    QString FTitulo;
};
