#include "ListaStatus.h"

#include "ListView.h"

#include <QStatusBar>

namespace ListaStatus {

void Entrar(TListView* lista, QStatusBar* barra)
{
    if (QTreeWidgetItem* item = lista->Selected())
        barra->showMessage(item->text(0));
    else if (lista->Count() > 0)
        lista->SetSelected(lista->Item(0)); // the selection event writes the bar
}

void Selecionar(QStatusBar* barra, QTreeWidgetItem* item, bool /*selecionado*/)
{
    // Selected or unselected alike; a notice without a row leaves the bar alone.
    if (item)
        barra->showMessage(item->text(0));
}

void Sair(QStatusBar* barra)
{
    barra->clearMessage();
}

void Esvaziar(TListView* lista, QStatusBar* barra)
{
    // The lists' captions are all different, so the text tells whose row it was.
    const QString texto = barra->currentMessage();
    if (texto.isEmpty())
        return;
    for (int k = 0; k < lista->Count(); ++k)
        if (lista->Item(k)->text(0) == texto) {
            barra->clearMessage();
            return;
        }
}

} // namespace ListaStatus
