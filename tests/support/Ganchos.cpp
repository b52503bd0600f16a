#include "Ganchos.h"

#include "Application.h"
#include "CurrencyEdit.h"
#include "Printers.h"
#include "Shell.h"
#include "ReportPreview.h"
#include "Report.h"

void RestaurarGanchos()
{
    SetMessageBoxHook({});
    TCurrencyEdit::SetBeepHook({});
    SetShellOpenUrlHook({});
    SetShellStartHook({});
    SetProgramFolderHook({});
    SetPrintDialogHook({});
    SetInstalledPrintersHook({});
    TfrReport::SetProgressHook({});
    TfrReport::SetDateHook({});
    TfrPreview::SetFileDialogHook({});
}
