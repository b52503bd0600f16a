// The floor of the designer's start: what a Qt developer writes for the designer's main
// window with nothing behind it, as a program of its own that links Qt Widgets and Svg
// alone. The same make-up in the designer's fonts: a menu, a tool bar with ten actions,
// six line edits, two tree lists, the SVG diagram with twenty figure labels, a serif γ
// and a status bar; Liberation Sans 8 at 96 % for the window, Liberation Serif 8 bold
// italic for the figures, a Liberation Serif γ 17 pixels high. The pictures are the
// designer's own files, compiled in the same way.
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSvgWidget>
#include <QToolBar>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(8);
    fonte.setStretch(96);
    QApplication::setFont(fonte);
    QMainWindow janela;
    janela.resize(797, 514);
    auto* cliente = new QWidget(&janela);
    janela.setCentralWidget(cliente);

    QMenu* arquivo = janela.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    janela.menuBar()->addMenu(QStringLiteral("&Componentes"));
    janela.menuBar()->addMenu(QStringLiteral("Aj&uda"));
    QToolBar* barra = janela.addToolBar(QStringLiteral("Ferramentas"));
    const char* const imagens[] = {"novo",     "abrir", "salvar",  "preview", "configurar_impressora",
                                   "imprimir", "sair",  "letra_d", "letra_f", "ajuda"};
    for (const char* imagem : imagens) {
        auto* acao = new QAction(QIcon(QStringLiteral(":/designer/images/%1.svg").arg(QLatin1String(imagem))),
                                 QString::fromLatin1(imagem), &janela);
        arquivo->addAction(acao);
        barra->addAction(acao);
    }

    auto* grupo = new QGroupBox(QStringLiteral(" Dados: "), cliente);
    grupo->setGeometry(5, 30, 241, 226);
    for (int k = 0; k < 6; ++k)
        (new QLineEdit(grupo))->setGeometry(143, 35 + 25 * k, 91, 21);

    auto* diagrama = new QSvgWidget(QStringLiteral(":/designer/images/diagrama.svg"), cliente);
    diagrama->setGeometry(252, 37, 531, 306);
    QFont figura(QStringLiteral("Liberation Serif"));
    figura.setPointSize(8);
    figura.setBold(true);
    figura.setItalic(true);
    for (int k = 0; k < 20; ++k) {
        auto* rotulo = new QLabel(QStringLiteral("D%1 = 0,00").arg(k), diagrama);
        rotulo->setFont(figura);
        rotulo->move(10 + 25 * k, 10 + 14 * (k % 10));
        rotulo->adjustSize();
    }
    auto* gama = new QLabel(QStringLiteral("γ"), grupo);
    QFont serifa(QStringLiteral("Liberation Serif"));
    serifa.setPixelSize(17);
    gama->setFont(serifa);
    gama->move(121, 107);
    gama->adjustSize();

    auto* valores = new QTreeWidget(cliente);
    valores->setGeometry(5, 260, 241, 176);
    valores->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Valor")});
    auto* conicas = new QTreeWidget(cliente);
    conicas->setGeometry(250, 350, 535, 86);
    conicas->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Clássico"), QStringLiteral("Dall-Kirkham"),
                              QStringLiteral("Ritchey-Chrétien")});

    janela.setStatusBar(new QStatusBar(&janela));
    janela.show();
    return app.exec();
}
