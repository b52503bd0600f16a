#pragma once
// The field-diameter dialog: the diameter of the field in the focal plane from the angle
// the field is to cover, computed as the user types with the system focal length of the
// design. It reads the design record and never writes to it.

#include "Forms.h"

class QFrame;
class QPushButton;
class TCurrencyEdit;
class TLabel;

class TfrmDiametroCampo : public TFreeOnCloseForm {
    Q_OBJECT
public:
    // A new dialog for each use; it frees itself once it has closed and control is back
    // in the event loop.
    explicit TfrmDiametroCampo(QWidget* AOwner);

    // Shows the dialog modally. Closed with OK: the diameter as its field reads it (two
    // decimals); closed any other way: 0.
    double ObterDiametroCampo();

    // Components, each with its objectName.
    QFrame* Bevel1;
    TLabel* Label1;
    TCurrencyEdit* edtArco;
    TLabel* Label4; // the raised o that serves as the degree sign
    TLabel* Label2;
    TCurrencyEdit* edti;
    QPushButton* btnOk;
    QPushButton* btnCancela;

    // Event handlers.
    void edtArcoChange(QObject* Sender);
    void btnOkClick(QObject* Sender);
    void btnCancelaClick(QObject* Sender);

private:
    void CriarComponentes();
    void LigarEventos();
};
