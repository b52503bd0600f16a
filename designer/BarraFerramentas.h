#pragma once
// The tool bars of the designer's windows: fixed in their window, 16-pixel pictures
// without captions, flat buttons that never take the focus.

#include <QString>

class QAction;
class QIcon;
class QToolBar;
class QToolButton;
class QWidget;

QToolBar* CriarBarraFerramentas(QWidget* parent);
// Across the top of a window of the given width, 28 high, between a dark line above and
// a light one below.
void ColocarNoTopo(QToolBar* barra, int largura);
// A button of its own, with its picture and tip.
QToolButton* CriarBotaoFerramenta(QToolBar* barra, const QString& name, const QString& hint, const QIcon& imagem);
// The button the bar makes for an action, which takes its picture and tip from it.
QToolButton* CriarBotaoAcao(QToolBar* barra, const QString& name, QAction* acao);
