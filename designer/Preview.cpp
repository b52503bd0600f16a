/*
 * Print-preview window: a tool bar sits over a preview control that fills the rest of the window.
 * Zoom has three sources: the up-down's change event, a number typed into its field and confirmed
 * with Enter, and the fit buttons. The first two are limited to 20..200 before they reach the
 * preview. Going the other way, LevarZoomAoUpDown copies the preview's actual zoom back into the
 * up-down, on show and after each fit. Key presses in the field pass through eventFilter, which
 * turns them into characters for Edit1KeyPress and swallows each one that handler empties.
 */
#include "Preview.h"

#include "Application.h"
#include "BarraFerramentas.h"
#include "Format.h"
#include "Forms.h"
#include "Inteiro16.h"
#include "Printers.h"
#include "SvgIcon.h"
#include "UpDown.h"
#include "ReportPageView.h"
#include "ReportPreview.h"
#include "Report.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The zoom field's character keys: what a key press types, or nothing for keys that
// type no character (arrows, Home, End, Insert, Delete, function keys, Alt chords).
QChar CaractereDigitado(const QKeyEvent& tecla)
{
    // Keys whose text is not the character tested later are mapped to the control codes
    // Edit1KeyPress accepts: Enter and Return both give 13.
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Tab:
        return QChar(9);
    case Qt::Key_Escape:
        return QChar(27);
    // Delete gives no character, so the filter lets it through to the field's own editing.
    case Qt::Key_Delete:
        return QChar();
    default:
        break;
    }
    if (tecla.modifiers() & Qt::AltModifier)
        return QChar();
    const QString texto = tecla.text();
    // Printable keys give the first character of their text; a key with empty text gives no
    // character.
    return texto.isEmpty() ? QChar() : texto.at(0);
}

// Bounds of the up-down, and the range a typed value is forced into on Enter.
const int MinZoom = 20;
const int MaxZoom = 200;

} // namespace

TfrmPreview::TfrmPreview(QWidget* AOwner) : TForm(AOwner, QStringLiteral("frmPreview"))
{
    // The widgets must exist before LigarEventos connects to them.
    CriarComponentes();
    LigarEventos();
}

void TfrmPreview::CriarComponentes()
{
    // An ordinary resizable window, not a tool window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preview - [Nome do Relatório]"));
    SetOuterSize(this, QSize(653, 524));
    Position = poScreenCenter;

    ToolBar1 = CriarBarraFerramentas(this);
    ToolBar1->setFixedHeight(27);

    // Each icon is also appended to ImageList1, so the list keeps the tool bar's order.
    const auto botao = [this](const char* name, const char* hint, const char* imagem) {
        const QIcon icone = SvgIcon(QStringLiteral(":/designer/images/") + QString::fromLatin1(imagem));
        ImageList1.append(icone);
        QToolButton* b = CriarBotaoFerramenta(ToolBar1, QString::fromLatin1(name), QString::fromUtf8(hint), icone);
        b->setFixedWidth(24);
        return b;
    };
    btnAbrir = botao("btnAbrir", "Abre relatório", "abrir.svg");
    btnSalvar = botao("btnSalvar", "Salva relatório", "salvar.svg");
    ToolBar1->addSeparator();
    btnConfigurarImpressora = botao("btnConfigurarImpressora", "Configura impressora", "impressora_folhas.svg");
    btnImprimir = botao("btnImprimir", "Imprime", "imprimir.svg");
    ToolBar1->addSeparator();
    btnZoomIn = botao("btnZoomIn", "", "zoom_mais.svg");

    // The group is 71 wide: the field covers 0..40, the up-down 40..56 and the percent sign
    // 59..71.
    Panel1 = new QWidget(ToolBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(71, 22);
    Panel1->setToolTip(QStringLiteral("Zoom"));
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(0, 0, 40, 22);
    Edit1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    // Text and position both start at the lower bound; FormShow replaces them with the preview's
    // actual zoom.
    Edit1->setText(QStringLiteral("20"));
    UpDown1 = new TUpDown(Panel1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(40, 0, 16, 22);
    UpDown1->SetMin(MinZoom);
    UpDown1->SetMax(MaxZoom);
    UpDown1->SetPosition(20);
    UpDown1->SetIncrement(1);
    UpDown1->SetAssociate(Edit1);
    Label1 = new QLabel(QStringLiteral("%"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->setGeometry(59, 0, 12, 22);
    ToolBar1->addWidget(Panel1);

    btnZoomOut = botao("btnZoomOut", "", "zoom_menos.svg");
    ToolBar1->addSeparator();
    btnAjustarAPagina = botao("btnAjustarAPagina", "Ajusta à janela", "ajustar_pagina.svg");
    btnAjustarALargura = botao("btnAjustarALargura", "Ajusta à largura", "ajustar_largura.svg");
    ToolBar1->addSeparator();
    btnSair = botao("btnSair", "Fecha formulário", "sair.svg");

    frPreview1 = new TfrPreview(this);
    frPreview1->setObjectName(QStringLiteral("frPreview1"));
    // The area around the pages in the system's button-shadow colour.
    frPreview1->PageView()->setBackgroundBrush(palette().color(QPalette::Dark));
    frPreview1->PageView()->setFrameShape(QFrame::NoFrame);

    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->setObjectName(QStringLiteral("PrinterSetupDialog1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    // Stretch 1 gives all height beyond the fixed 27-pixel tool bar to the preview.
    layout->addWidget(frPreview1, 1);
}

void TfrmPreview::LigarEventos()
{
    const auto ligar = [this](QToolButton* b, void (TfrmPreview::*handler)(QObject*)) {
        // Each handler gets its own button as Sender.
        connect(b, &QToolButton::clicked, this, Protected([this, b, handler] { (this->*handler)(b); }));
    };
    ligar(btnAbrir, &TfrmPreview::btnAbrirClick);
    ligar(btnSalvar, &TfrmPreview::btnSalvarClick);
    ligar(btnConfigurarImpressora, &TfrmPreview::btnConfigurarImpressoraClick);
    ligar(btnImprimir, &TfrmPreview::btnImprimirClick);
    ligar(btnZoomIn, &TfrmPreview::btnZoomInClick);
    ligar(btnZoomOut, &TfrmPreview::btnZoomOutClick);
    ligar(btnAjustarAPagina, &TfrmPreview::btnAjustarAPaginaClick);
    ligar(btnAjustarALargura, &TfrmPreview::btnAjustarALarguraClick);
    ligar(btnSair, &TfrmPreview::btnSairClick);

    UpDown1->OnChangingEx = [this](QObject* Sender, bool& AllowChange, qint16 NewValue, TUpDownDirection Direction) {
        UpDown1ChangingEx(Sender, AllowChange, NewValue, Direction);
    };
    // Installed after the up-down's own filter, so it sees the keys first; the two take
    // different keys (characters here, Up and Down there).
    Edit1->installEventFilter(this);
    OnShow = [this] { FormShow(this); };
    OnClose = [this](TCloseAction& Action) { FormClose(this, Action); };
}

void TfrmPreview::SetTitulo(const QString& Value)
{
    FTitulo = Value;
    setWindowTitle(FTitulo);
}

void TfrmPreview::FormShow(QObject* /*Sender*/)
{
    // The preview's zoom may be anything by the time the window shows, so the up-down is brought
    // in line with it.
    LevarZoomAoUpDown();
}

void TfrmPreview::FormClose(QObject* /*Sender*/, TCloseAction& Action)
{
    // The object stays alive after closing, so the quit button's close() also only hides the
    // window.
    Action = caHide;
}

bool TfrmPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the zoom field are looked at; every other event goes on unchanged.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const QChar digitado = CaractereDigitado(*static_cast<QKeyEvent*>(event));
        if (!digitado.isNull()) {
            // The handler empties the key before anything can fail: Enter is spent
            // also when its text is no number.
            QChar tecla = digitado;
            RunProtected([&] { Edit1KeyPress(Edit1, tecla); });
            // An emptied key is swallowed. For example, 'a' is emptied by the handler and never
            // reaches the field, while '5' is left as it is and the field types it.
            if (tecla.isNull())
                return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TfrmPreview::Edit1KeyPress(QObject* /*Sender*/, QChar& Key)
{
    const ushort codigo = Key.unicode();
    const bool digito = codigo >= '0' && codigo <= '9';
    const bool controle = codigo == 8 || codigo == 9 || codigo == 13 || codigo == 27;
    // Anything other than a digit or one of the four control codes is dropped.
    if (!digito && !controle) {
        Key = QChar();
        return;
    }
    // Digits, Backspace, Tab and Escape stay with the field; only Enter applies the zoom.
    if (codigo != 13)
        return;

    Key = QChar();
    // The text is re-read before each test. For example, "5" becomes "20", which then passes the
    // upper test, "350" becomes "200", and "150" is left as it is.
    if (StrToInt(Edit1->text()) < MinZoom)
        Edit1->setText(Format("%d", MinZoom));
    if (StrToInt(Edit1->text()) > MaxZoom)
        Edit1->setText(Format("%d", MaxZoom));
    // The preview takes the up-down's position, not the field's text.
    frPreview1->SetZoom(UpDown1->Position());
}

void TfrmPreview::UpDown1ChangingEx(QObject* Sender, bool& /*AllowChange*/, qint16 NewValue,
                                    TUpDownDirection /*Direction*/)
{
    auto* upDown = static_cast<TUpDown*>(Sender);
    // A value outside the up-down's range is held to it before it reaches the preview, so 220
    // gives a zoom of 200. AllowChange is left as it came, so the change itself goes on.
    if (NewValue < upDown->Min())
        frPreview1->SetZoom(upDown->Min());
    else if (NewValue > upDown->Max())
        frPreview1->SetZoom(upDown->Max());
    else
        frPreview1->SetZoom(NewValue);
}

void TfrmPreview::btnAbrirClick(QObject* /*Sender*/)
{
    frPreview1->LoadFromFile();
}

void TfrmPreview::btnSalvarClick(QObject* /*Sender*/)
{
    frPreview1->SaveToFile();
}

void TfrmPreview::btnConfigurarImpressoraClick(QObject* /*Sender*/)
{
    PrinterSetupDialog1->Execute(this);
}

void TfrmPreview::btnImprimirClick(QObject* /*Sender*/)
{
    frPreview1->Print();
}

void TfrmPreview::btnZoomInClick(QObject* /*Sender*/)
{
    // The sum is cut to 16 bits; this handler does not check the up-down's range.
    UpDown1->SetPosition(static_cast<qint16>(UpDown1->Position() + 20));
}

void TfrmPreview::btnZoomOutClick(QObject* /*Sender*/)
{
    UpDown1->SetPosition(static_cast<qint16>(UpDown1->Position() - 20));
}

void TfrmPreview::btnAjustarAPaginaClick(QObject* /*Sender*/)
{
    // Fitting changes the zoom inside the preview, so the new value is copied back to the up-down.
    frPreview1->FitPage();
    LevarZoomAoUpDown();
}

void TfrmPreview::btnAjustarALarguraClick(QObject* /*Sender*/)
{
    frPreview1->FitWidth();
    LevarZoomAoUpDown();
}

void TfrmPreview::btnSairClick(QObject* /*Sender*/)
{
    close();
}

void TfrmPreview::LevarZoomAoUpDown()
{
    // An infinite zoom has no whole part either.
    const double zoom = frPreview1->Zoom();
    // For example, a zoom of 87.6 puts 87 in the up-down. Infinity is sent as 0 here, where
    // Inteiro16 alone would saturate it to 32767; not a number gives 0 inside Inteiro16.
    UpDown1->SetPosition(std::isfinite(zoom) ? Inteiro16(zoom) : 0);
}
