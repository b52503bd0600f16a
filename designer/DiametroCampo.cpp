/*
 * Builds the field-diameter dialog and computes the diameter each time the angle changes, from the
 * design's focal length Projeto.F through DiametroCampoArco. The result goes into the read-only
 * field edti. ObterDiametroCampo runs the dialog modally and reads edti after OK.
 */
#include "DiametroCampo.h"

#include "Application.h"
#include "BotaoOk.h"
#include "Controls.h"
#include "CurrencyEdit.h"
#include "Forms.h"
#include "Global.h"
#include "Label.h"
#include "SvgIcon.h"

#include <QFrame>
#include <QIcon>
#include <QPushButton>

// There is no first pass: edti holds nothing computed until edtArco changes.
TfrmDiametroCampo::TfrmDiametroCampo(QWidget* AOwner) : TFreeOnCloseForm(AOwner, QStringLiteral("frmDiametroCampo"))
{
    CriarComponentes();
    LigarEventos();
}

void TfrmDiametroCampo::CriarComponentes()
{
    setWindowTitle(QStringLiteral("Projeto Vorlane - Diâmetro do campo"));
    SetupToolWindow(this, QSize(252, 105));

    // First created, so it lies beneath the rows it frames.
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(5, 5, 241, 63);

    Label1 = NewCaption(this, QStringLiteral("Label1"), QStringLiteral("Comprimento do arco (graus):"), 15, 18);
    edtArco = NewNumericField(this, QStringLiteral("edtArco"), QRect(160, 14, 66, 21));
    Label4 = NewCaption(this, QStringLiteral("Label4"), QStringLiteral("o"), 230, 9);
    Label2 = NewCaption(this, QStringLiteral("Label2"), QStringLiteral("Diâmetro do campo:"), 15, 43);
    edti = NewNumericField(this, QStringLiteral("edti"), QRect(160, 39, 66, 21));
    // Only code writes the diameter; the user cannot edit it.
    edti->setReadOnly(true);
    // Out of the tab order; a click still reaches it.
    edti->setFocusPolicy(Qt::ClickFocus);

    btnOk = CriarBotaoOk(this, QStringLiteral("btnOk"), QStringLiteral("OK"), QRect(91, 74, 75, 25));
    // As default button, Enter in the angle field presses OK and accepts the dialog.
    btnOk->setDefault(true);

    btnCancela = new QPushButton(SvgIcon(QStringLiteral(":/designer/images/cancelar.svg")), QStringLiteral("Cancel"),
                                 this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setGeometry(171, 74, 75, 25);

    setTabOrder(edtArco, btnOk);
    setTabOrder(btnOk, btnCancela);
    edtArco->setFocus();
}

void TfrmDiametroCampo::LigarEventos()
{
    connect(edtArco, &TCurrencyEdit::Change, this, [this] { edtArcoChange(edtArco); });
    connect(btnOk, &QPushButton::clicked, this, Protected([this] { btnOkClick(btnOk); }));
    connect(btnCancela, &QPushButton::clicked, this, Protected([this] { btnCancelaClick(btnCancela); }));
}

double TfrmDiametroCampo::ObterDiametroCampo()
{
    // The window is freed only later, from the event loop, so edti can still be read.
    if (exec() == QDialog::Accepted)
        return edti->Value();
    return 0;
}

// Every change recomputes from Projeto.F read at that moment; the record is never written.
void TfrmDiametroCampo::edtArcoChange(QObject* Sender)
{
    const double angulo = static_cast<TCurrencyEdit*>(Sender)->Value();
    edti->SetValue(DiametroCampoArco(Projeto.F, angulo));
}

// Accepted is the only result for which ObterDiametroCampo returns edti's value.
void TfrmDiametroCampo::btnOkClick(QObject* /*Sender*/)
{
    done(QDialog::Accepted);
}

void TfrmDiametroCampo::btnCancelaClick(QObject* /*Sender*/)
{
    done(QDialog::Rejected);
}
