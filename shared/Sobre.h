#pragma once
// The about box of both programs: a picture, the program's title and version, the
// author, a contact address that starts a new mail message when clicked, and the year.
// The two programs differ only in the data below, not in the window: each program's
// main window unit supplies its own. Author and address are the box's own, the same in
// both.

#include "Forms.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QEvent;
class QPushButton;
class QSvgWidget;
class TLabel;

extern const char* const sAutor;
extern const char* const sEmail;

struct TDadosSobre {
    QSize AreaCliente;
    bool CentrarNaTela;   // otherwise centred on the owner
    QString Imagem;       // resource path of the picture
    QPoint PosicaoImagem; // in the panel
    QSize TamanhoImagem;
    QString Titulo;   // caption
    QString Versao;   // Label1
    QString Programa; // Label2
    QString Ano;      // Label5
};

class TfrmSobre : public TFreeOnCloseForm {
    Q_OBJECT
public:
    // A new box for each use; it frees itself once it has closed and control is back in
    // the event loop.
    TfrmSobre(QWidget* AOwner, const TDadosSobre& Dados);

    // Components, each with its objectName.
    QWidget* Panel1;
    QSvgWidget* Image1;
    TLabel* Label2; // program title
    TLabel* Label1; // version
    TLabel* Label3; // author
    TLabel* Label4; // contact address, a mail link
    TLabel* Label5; // year
    QPushButton* BitBtn1;

    // Event handlers.
    void FormCreate(QObject* Sender);
    void Label4Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriarComponentes();
    void LigarEventos();

    TDadosSobre FDados;
    bool FPressionado = false; // the left button went down on the address
};
