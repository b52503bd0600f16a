/*
 * Builds and runs the about box. The constructor creates the widgets at fixed positions, connects
 * the Ok button, installs the address label's event filter and then fills the captions from its
 * copy of TDadosSobre in FormCreate. The address label acts as a link: the event filter turns a
 * left press and release inside it into Label4Click, which passes a mailto link to the desktop
 * shell. Ok closes the window.
 */
#include "Sobre.h"

#include "Application.h"
#include "BotaoOk.h"
#include "Format.h"
#include "Forms.h"
#include "InstalledFonts.h"
#include "Label.h"
#include "Shell.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgWidget>

namespace {

// The Arial family is resolved through InstalledFamily at the given point size, bold on request.
QFont Arial(int pontos, bool negrito = false)
{
    QFont fonte(InstalledFamily(QStringLiteral("Arial")));
    fonte.setPointSize(pontos);
    fonte.setBold(negrito);
    return fonte;
}

TLabel* CriarTexto(QWidget* form, const QString& name, const QRect& box, const QFont& fonte)
{
    auto* rotulo = new TLabel(form, name);
    rotulo->setFont(fonte);
    // Each text is centred horizontally in its fixed box.
    rotulo->SetBox(box, Qt::AlignHCenter);
    return rotulo;
}

} // namespace

const char* const sAutor = "Equipe do Projeto Vorlane";
const char* const sEmail = "contato@vorlane.example";

TfrmSobre::TfrmSobre(QWidget* AOwner, const TDadosSobre& Dados)
    : TFreeOnCloseForm(AOwner, QStringLiteral("frmSobre")), FDados(Dados)
{
    CriarComponentes();
    LigarEventos();
    // FormCreate must come after CriarComponentes, because it sets captions on the labels made
    // there.
    RunProtected([this] { FormCreate(this); });
}

void TfrmSobre::CriarComponentes()
{
    SetupToolWindow(this, FDados.AreaCliente);
    // Without CentrarNaTela the box is centred on its owner rather than on the screen.
    Position = FDados.CentrarNaTela ? poScreenCenter : poOwnerFormCenter;

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFrameStyle(QFrame::Box | QFrame::Plain);
    painel->setLineWidth(1);
    painel->setGeometry(5, 5, 138, 143);
    // The palette change alone does not paint the frame; autoFillBackground below is what fills it
    // with the white Window colour.
    QPalette branco = painel->palette();
    branco.setColor(QPalette::Window, Qt::white);
    painel->setPalette(branco);
    painel->setAutoFillBackground(true);
    Panel1 = painel;
    Image1 = new QSvgWidget(FDados.Imagem, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture's position is relative to the panel, which is its parent.
    Image1->setGeometry(QRect(FDados.PosicaoImagem, FDados.TamanhoImagem));

    Label2 = CriarTexto(this, QStringLiteral("Label2"), QRect(145, 5, 186, 21), Arial(10, true));
    Label1 = CriarTexto(this, QStringLiteral("Label1"), QRect(145, 24, 186, 13), Arial(8));
    Label3 = CriarTexto(this, QStringLiteral("Label3"), QRect(145, 75, 186, 13), Arial(8));
    QFont sublinhada = Arial(8);
    sublinhada.setUnderline(true);
    Label4 = CriarTexto(this, QStringLiteral("Label4"), QRect(145, 90, 186, 13), sublinhada);
    QPalette azul = Label4->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(azul);
    Label4->setCursor(Qt::PointingHandCursor);
    Label5 = CriarTexto(this, QStringLiteral("Label5"), QRect(145, 105, 186, 13), Arial(8));

    BitBtn1 = CriarBotaoOk(this, QStringLiteral("BitBtn1"), QStringLiteral("&Ok"), QRect(201, 123, 75, 25));
    BitBtn1->setFont(Arial(8));
    BitBtn1->setFocus();
}

void TfrmSobre::LigarEventos()
{
    connect(BitBtn1, &QPushButton::clicked, this, Protected([this] { BitBtn1Click(BitBtn1); }));
    // A label has no click of its own: press and release of the left button on it.
    Label4->installEventFilter(this);
}

void TfrmSobre::FormCreate(QObject* /*Sender*/)
{
    setWindowTitle(FDados.Titulo);
    Label1->SetCaption(FDados.Versao);
    Label2->SetCaption(FDados.Programa);
    Label3->SetCaption(QString::fromUtf8(sAutor));
    Label4->SetCaption(QString::fromUtf8(sEmail));
    Label5->SetCaption(FDados.Ano);
}

void TfrmSobre::Label4Click(QObject* Sender)
{
    // The address exactly as shown, nothing escaped. Whether a mail program takes the
    // link is the desktop's business: nothing is reported here.
    ShellOpenUrl(Format(QStringLiteral("mailto:%s"), static_cast<TLabel*>(Sender)->Caption()));
}

void TfrmSobre::BitBtn1Click(QObject* /*Sender*/)
{
    close();
}

bool TfrmSobre::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label4) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Only a left press arms the click; a press of any other button disarms it.
            FPressionado = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A release counts as a click only when the press was armed and the pointer is still
            // inside the label. Example: the label is 186 wide, so a release at x 200 after
            // pressing at x 10 opens nothing.
            const bool clique = FPressionado && mouse->button() == Qt::LeftButton &&
                                Label4->rect().contains(mouse->position().toPoint());
            // The flag is cleared on every release, so a later release without a fresh press does
            // nothing.
            FPressionado = false;
            if (clique)
                RunProtected([this] { Label4Click(Label4); });
        }
    }
    // The filter never consumes the label's mouse events itself; they go on to the base class
    // filter.
    return TFreeOnCloseForm::eventFilter(watched, event);
}
