/*
 * Builds the sagitta window: a drawing of the mirrors with four red figure labels over it. The
 * labels are filled once from Projeto.Sag1, Sag2, D1 and D2 when the window is created. Ok closes
 * it.
 */
#include "Flecha.h"

#include "Application.h"
#include "BotaoOk.h"
#include "Desenho.h"
#include "Format.h"
#include "Forms.h"
#include "Global.h"
#include "Label.h"

#include <QPushButton>
#include <QSvgWidget>

TfrmFlecha::TfrmFlecha(QWidget* AOwner) : TFreeOnCloseForm(AOwner, QStringLiteral("frmFlecha"))
{
    CriarComponentes();
    LigarEventos();
    // The captions are written after the labels exist; an error here is shown, and the window
    // still opens.
    RunProtected([this] { FormCreate(this); });
}

void TfrmFlecha::CriarComponentes()
{
    setWindowTitle(QStringLiteral("Projeto Vorlane - Flechas"));
    SetupToolWindow(this, QSize(265, 271));

    Panel1 = CriarPainelDesenho(this, QStringLiteral("Panel1"), QRect(5, 5, 254, 227));
    Image2 = CriarDesenho(Panel1, QStringLiteral("Image2"), QStringLiteral(":/designer/images/flecha.svg"),
                          QRect(2, 2, 250, 223));

    // Each label beside the mark it names in the drawing.
    lblSag1 = CriarRotuloFigura(Panel1, QStringLiteral("lblSag1"));
    // Sag1 and Sag2 grow rightward from a fixed left edge beside their marks; D1 and D2 are
    // centred over the diameters they name.
    lblSag1->SetGrowingFromLeft(130, 27);
    lblD1 = CriarRotuloFigura(Panel1, QStringLiteral("lblD1"));
    lblD1->SetBox(QRect(23, 80, 208, 14), Qt::AlignHCenter);
    lblSag2 = CriarRotuloFigura(Panel1, QStringLiteral("lblSag2"));
    lblSag2->SetGrowingFromLeft(39, 102);
    lblD2 = CriarRotuloFigura(Panel1, QStringLiteral("lblD2"));
    lblD2->SetBox(QRect(54, 169, 146, 14), Qt::AlignHCenter);

    BitBtn1 = CriarBotaoOk(this, QStringLiteral("BitBtn1"), QStringLiteral("&Ok"), QRect(95, 240, 75, 25));
    // Focus starts on Ok, so Enter or Space closes the window at once.
    BitBtn1->setFocus();
}

void TfrmFlecha::LigarEventos()
{
    connect(BitBtn1, &QPushButton::clicked, this, Protected([this] { BitBtn1Click(BitBtn1); }));
}

void TfrmFlecha::FormCreate(QObject* /*Sender*/)
{
    // Written once: the window is modal, so the record cannot change while it is open.
    lblSag1->SetCaption(Format(QStringLiteral("Sag1 = %n"), Projeto.Sag1));
    lblSag2->SetCaption(Format(QStringLiteral("Sag2 = %n"), Projeto.Sag2));
    lblD1->SetCaption(Format(QStringLiteral("D1 = %n"), Projeto.D1));
    lblD2->SetCaption(Format(QStringLiteral("D2 = %n"), Projeto.D2));
}

// Closing also frees the window once control is back in the event loop.
void TfrmFlecha::BitBtn1Click(QObject* /*Sender*/)
{
    close();
}
