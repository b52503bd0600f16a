#pragma once
// Status bar of the result lists, shared by the main and baffle windows: entering a list
// shows its selected row's caption (or selects the first row), every selection change
// shows the row's caption, leaving the list empties the bar.

class QStatusBar;
class QTreeWidgetItem;
class TListView;

namespace ListaStatus {
void Entrar(TListView* lista, QStatusBar* barra);
void Selecionar(QStatusBar* barra, QTreeWidgetItem* item, bool selecionado);
void Sair(QStatusBar* barra);
} // namespace ListaStatus
