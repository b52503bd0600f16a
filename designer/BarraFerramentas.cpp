/*
 * Builds the designer's tool bars and their buttons with one shared look. The bar is fixed, with
 * icon-only 16-pixel buttons, and ColocarNoTopo places it across a window's top. Both button
 * makers pass through Ajustar, so every button gets its object name, flat look and no focus,
 * whether it is made directly or by the bar for an action.
 */
#include "BarraFerramentas.h"

#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton* Ajustar(QToolButton* botao, const QString& name)
{
    botao->setObjectName(name);
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

} // namespace

QToolBar* CriarBarraFerramentas(QWidget* parent)
{
    auto* barra = new QToolBar(parent);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return barra;
}

void ColocarNoTopo(QToolBar* barra, int largura)
{
    barra->setGeometry(0, 0, largura, 28);
    barra->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { border-top: 1px solid palette(mid); border-bottom: 1px solid palette(light); }"));
}

QToolButton* CriarBotaoFerramenta(QToolBar* barra, const QString& name, const QString& hint, const QIcon& imagem)
{
    auto* botao = Ajustar(new QToolButton(barra), name);
    botao->setIcon(imagem);
    botao->setToolTip(hint);
    barra->addWidget(botao);
    return botao;
}

QToolButton* CriarBotaoAcao(QToolBar* barra, const QString& name, QAction* acao)
{
    // The action goes on the bar first, since widgetForAction only has a widget for an action the
    // bar already holds.
    barra->addAction(acao);
    return Ajustar(qobject_cast<QToolButton*>(barra->widgetForAction(acao)), name);
}
