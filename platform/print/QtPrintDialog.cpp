/*
 * Shows a warning, titled with the application's title, when the chosen pages hold no page to
 * print.
 */
#include "QtPrintDialog.h"

#include "ErrorPresentation.h"

void ShowNothingToPrint()
{
    ShowMessageBox({TMsgDlgType::mtWarning, ApplicationTitle(),
                    QStringLiteral("Nenhuma página a imprimir: escolha outras páginas.")});
}
