#include "ComandosRelatorio.h"

#include "Application.h"
#include "Errors.h"
#include "Format.h"
#include "Preview.h"
#include "Printers.h"
#include "Report.h"

#include <QAbstractButton>

namespace {

void ClicarOk(QAbstractButton* btnOk)
{
    // Clicked as a user would; the button closes nothing, so a modal window stays open.
    CallFromCode([btnOk] { btnOk->click(); });
}

} // namespace

void ImprimirRelatorio(QWidget* janela, QAbstractButton* btnOk, TPrintDialog* PrintDialog1, TfrReport* frReport1)
{
    ClicarOk(btnOk);
    if (!PrintDialog1->Execute(janela))
        return;
    if (!frReport1->PrepareReport())
        return;
    frReport1->PrintPreparedReport(QString(), PrintDialog1->Copies());
}

void VisualizarRelatorio(QWidget* janela, QAbstractButton* btnOk, TfrReport* frReport1, const QString& titulo)
{
    ClicarOk(btnOk);
    if (!frReport1->PrepareReport())
        return;
    // A new window each time; closed, it only hides and goes when its owner goes.
    auto* frmPreview = new TfrmPreview(janela);
    frReport1->SetPreview(frmPreview->frPreview1);
    frmPreview->SetTitulo(titulo);
    // Prepares once more and shows whatever that gives, also when it was cancelled.
    frReport1->ShowReport();
    frmPreview->exec();
}

void TEscritorMemos::operator()(const char* nome, const char* formato, double valor) const
{
    (*this)(nome, Format(QString::fromUtf8(formato), valor));
}

void TEscritorMemos::operator()(const char* nome, const QString& texto) const
{
    TfrMemoView* memo = FReport->FindMemo(QString::fromLatin1(nome));
    if (!memo)
        throw Exception(std::string("Objeto do relatório não encontrado: ") + nome);
    memo->Memo.clear();
    memo->Memo.append(texto);
}
