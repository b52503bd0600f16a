#pragma once
// Status bar of the result lists, shared by the main and baffle windows: entering a list
// shows its selected row's caption (or selects the first row), every selection change
// shows the row's caption, leaving the list empties the bar. The bar never shows the
// caption of a row that is gone: clearing the list that it came from empties it.

class QStatusBar;
class QTreeWidgetItem;
class TListView;

namespace ListaStatus {
void Entrar(TListView* lista, QStatusBar* barra);
void Selecionar(QStatusBar* barra, QTreeWidgetItem* item, bool selecionado);
void Sair(QStatusBar* barra);
void Esvaziar(TListView* lista, QStatusBar* barra); // on TListView::Clearing
} // namespace ListaStatus
