// The program-wide printer and its dialogs: no printer, no dialog; a printer chosen in
// any dialog or by a template stays current for every later dialog.

#include "Application.h"
#include "CurrencyEdit.h"
#include "DiametroCampo.h"
#include "ErrorPresentation.h"
#include "Errors.h"
#include "Ganchos.h"
#include "Modal.h"
#include "Printers.h"
#include "designer/Principal.h"
#include "Report.h"
#include "ReportProgress.h"
#include "TesteNoFilho.h"
#include "Texto.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <functional>
#include <utility>

namespace {

class PrintersTest : public ::testing::Test {
protected:
    // Test printers in place of the system's.
    void Install(const QStringList& printers)
    {
        InstallPrinters([this, printers] {
            ++LookUps;
            return printers;
        });
    }

    // Answers the dialogs and records what they asked.
    void Answer(std::function<bool(TPrintDialogAnswer&)> answer)
    {
        AnswerPrintDialogs([this, answer = std::move(answer)](TPrintDialogAnswer& request) {
            Asked.append(request);
            return answer(request);
        });
    }

    QList<TPrintDialogAnswer> Asked;
    int LookUps = 0; // of the installed printers
};

} // namespace

TEST_F(PrintersTest, WithoutAnyPrinterTheDialogsDoNotOpen)
{
    Answer([](TPrintDialogAnswer&) { return true; });
    const auto check = [&] {
        TPrintDialog print;
        TPrinterSetupDialog setup;
        try {
            print.Execute();
            ADD_FAILURE() << "the print dialog opened";
        } catch (const EPrinter& error) {
            EXPECT_STREQ(error.what(), "There is no default printer currently selected");
        }
        EXPECT_THROW(setup.Execute(), EPrinter);
        EXPECT_TRUE(Asked.isEmpty());
    };
    Install({});
    check();
    // The same with the system's own list when it holds no printer (as on CI).
    InstallPrinters({});
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        check();

    // What the user sees: the default handler's box with a full stop added.
    Install({});
    QList<TMessageBoxRequest> boxes;
    CatchMessageBoxes([&](const TMessageBoxRequest& request) { boxes.append(request); });
    RunProtected([] { TPrintDialog().Execute(); });
    CatchMessageBoxes({});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(boxes[0].Text, "There is no default printer currently selected.");
}

TEST_F(PrintersTest, APrinterChosenInAnyDialogStaysCurrent)
{
    Install({"Laser", "Jato de tinta"});
    Answer([](TPrintDialogAnswer& request) {
        request.PrinterName = "Laser";
        request.Copies = 3;
        return true;
    });
    TPrintDialog mainWindow;
    ASSERT_TRUE(mainWindow.Execute());
    EXPECT_EQ(mainWindow.Copies(), 3);
    EXPECT_EQ(CurrentPrinterName(), "Laser");
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_EQ(Asked[0].Kind, TPrintDialogAnswer::pdPrint);
    EXPECT_FALSE(Asked[0].PageRangeEnabled);
    EXPECT_EQ(Asked[0].Copies, 1);

    // Another window's dialog opens with it; its set-up dialog picks another one.
    Answer([](TPrintDialogAnswer& request) {
        request.PrinterName = "jato de tinta";
        return true;
    });
    ASSERT_TRUE(TPrinterSetupDialog().Execute());
    EXPECT_EQ(Asked.last().Kind, TPrintDialogAnswer::pdPrinterSetup);
    EXPECT_EQ(Asked.last().PrinterName, "Laser");
    EXPECT_EQ(CurrentPrinterName(), "Jato de tinta");

    // A cancelled dialog changes nothing.
    Answer([](TPrintDialogAnswer& request) {
        request.PrinterName = "Laser";
        request.Copies = 9;
        return false;
    });
    TPrintDialog baffleWindow;
    EXPECT_FALSE(baffleWindow.Execute());
    EXPECT_EQ(Asked.last().PrinterName, "Jato de tinta");
    EXPECT_EQ(CurrentPrinterName(), "Jato de tinta");
    EXPECT_EQ(baffleWindow.Copies(), 1);

    // The dialogs' copies never stay on the printer: the reports repeat pages themselves.
    EXPECT_EQ(Printer().copyCount(), 1);
    EXPECT_EQ(&Printer(), &Printer());
}

TEST_F(PrintersTest, CopiesAndPagesAsTheDialogReturnsThem)
{
    Install({"Laser"});
    Answer([](TPrintDialogAnswer& request) {
        request.Copies = 0;
        request.PrintRange = TPrintRange::prPageNums;
        request.FromPage = 2;
        request.ToPage = 9;
        request.PageSet = TPageSet::psOddPages;
        return true;
    });
    TPrintDialog plain;
    ASSERT_TRUE(plain.Execute());
    EXPECT_EQ(plain.Copies(), 1);
    EXPECT_EQ(plain.PrintRange(), TPrintRange::prAllPages); // no page range was offered
    EXPECT_EQ(plain.PageSet(), TPageSet::psAllPages);
    EXPECT_TRUE(plain.PrintsPage(1));
    EXPECT_TRUE(plain.PrintsPage(2));

    TPrintDialog ranged;
    ranged.SetCopies(2);
    ranged.SetPageRange(1, 5);
    ASSERT_TRUE(ranged.Execute());
    EXPECT_TRUE(Asked.last().PageRangeEnabled);
    EXPECT_EQ(Asked.last().MaxPage, 5);
    EXPECT_EQ(Asked.last().Copies, 2);
    EXPECT_EQ(ranged.PrintRange(), TPrintRange::prPageNums);
    EXPECT_EQ(ranged.FromPage(), 2);
    EXPECT_EQ(ranged.ToPage(), 5);
    // The odd pages of 2..5.
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(ranged.PrintsPage(page), page == 3 || page == 5) << page;
}

// A choice of pages that holds none of them is refused with a message: the dialog counts
// as cancelled and keeps nothing of the choice.
TEST_F(PrintersTest, AChoiceThatHoldsNoPageIsRefusedWithAMessage)
{
    Install({"Laser"});
    QList<TMessageBoxRequest> boxes;
    CatchMessageBoxes([&](const TMessageBoxRequest& request) { boxes.append(request); });
    struct TChoice {
        int From;
        int To;
        TPageSet PageSet;
        bool Ranged;
    };
    const TChoice empty[] = {{16, 16, TPageSet::psOddPages, true},
                             {12, 3, TPageSet::psAllPages, true},
                             {1, 1, TPageSet::psEvenPages, false}};
    for (const TChoice& choice : empty) {
        SCOPED_TRACE(testing::Message() << choice.From << ".." << choice.To);
        Answer([&](TPrintDialogAnswer& request) {
            request.PrintRange = choice.Ranged ? TPrintRange::prPageNums : TPrintRange::prAllPages;
            request.FromPage = choice.From;
            request.ToPage = choice.To;
            request.PageSet = choice.PageSet;
            request.Copies = 2;
            return true;
        });
        TPrintDialog dialog;
        dialog.SetPageRange(1, choice.Ranged ? 20 : 1);
        boxes.clear();
        EXPECT_FALSE(dialog.Execute());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(boxes[0].Text, "Nenhuma página a imprimir: escolha outras páginas.");
        EXPECT_EQ(dialog.Copies(), 1);
    }
    CatchMessageBoxes({});
}

TEST_F(PrintersTest, ATemplateSelectsItsPrinterOnlyWhenItIsInstalled)
{
    Install({"Laser", "Win2PDF"});
    ASSERT_TRUE(SelectPrinter("Laser"));
    EXPECT_FALSE(SelectPrinter("Inexistente"));
    EXPECT_EQ(CurrentPrinterName(), "Laser");

    Install({"Laser"});
    TfrReport without;
    without.SetPrinterName("Win2PDF");
    EXPECT_EQ(without.PrinterName(), "Win2PDF");
    EXPECT_EQ(CurrentPrinterName(), "Laser");

    Install({"Laser", "WIN2PDF"});
    TfrReport with;
    with.SetPrinterName("Win2PDF");
    EXPECT_EQ(CurrentPrinterName(), "WIN2PDF");
    EXPECT_TRUE(PrinterInstalled("win2pdf"));
}

// Building a template asks no print server: the printer it names is looked up at the first
// use of the printers, with the result the user saw when it was selected at once.
TEST_F(PrintersTest, ATemplatesPrinterIsLookedUpOnlyWhenThePrintersAreFirstUsed)
{
    Install({"Laser", "Win2PDF"});
    Answer([](TPrintDialogAnswer&) { return false; });
    const std::pair<const char*, std::function<void(TfrReport&)>> uses[] = {
        {"preparation", [](TfrReport& report) { EXPECT_TRUE(report.PrepareReport()); }},
        {"print dialog", [](TfrReport&) { TPrintDialog().Execute(); }},
        {"printer set-up", [](TfrReport&) { TPrinterSetupDialog().Execute(); }},
        {"printer", [](TfrReport&) { Printer(); }},
    };
    for (const auto& [use, run] : uses) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(SelectPrinter("Laser"));
        const int before = LookUps;
        TfrReport report;
        report.SetPrinterName("Win2PDF");
        EXPECT_EQ(LookUps, before);
        run(report);
        EXPECT_GT(LookUps, before);
        EXPECT_EQ(CurrentPrinterName(), "Win2PDF");
        if (!Asked.isEmpty()) {
            EXPECT_EQ(Asked.last().PrinterName, "Win2PDF");
        }
        Asked.clear();
    }

    // In the order things happened: a choice made after the template's loading wins, and a
    // template loaded after a choice wins in turn.
    TfrReport first;
    first.SetPrinterName("Win2PDF");
    ASSERT_TRUE(SelectPrinter("Laser"));
    EXPECT_EQ(CurrentPrinterName(), "Laser");
    TfrReport second;
    second.SetPrinterName("Win2PDF");
    EXPECT_EQ(CurrentPrinterName(), "Win2PDF");
    // Not installed: nothing changes.
    Install({"Laser"});
    ASSERT_TRUE(SelectPrinter("Laser"));
    TfrReport third;
    third.SetPrinterName("Win2PDF");
    EXPECT_EQ(CurrentPrinterName(), "Laser");
}

// What a start loads: the CUPS client library, with all that it brings along (TLS,
// Kerberos, service discovery), only once the printers are first looked up. In a fresh
// process, since any earlier test may have looked them up.
namespace {

bool CupsCarregado()
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains("/libcups.so");
}

} // namespace

TEST(PrintServerLoading, TheCupsClientIsLoadedByTheFirstPrinterLookUpAndNotAtTheStart)
{
    if (!NoFilhoDoTeste()) {
        const TFimDoFilho fim = RodarNoFilho(TTesteNoFilho());
        EXPECT_TRUE(fim.Passou) << fim.Saida.toStdString();
        return;
    }
    EXPECT_FALSE(CupsCarregado()) << "at the start";
    {
        TfrmVorlane janela;
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QTest::keyClicks(janela.edtD1, QStringLiteral("200"));
        EXPECT_FALSE(CupsCarregado()) << "with the main window shown and used";
    }
    InstalledPrinters();
    EXPECT_TRUE(CupsCarregado()) << "after a printer look-up";
}

// On a Brazilian Portuguese desktop Qt's own dialogs speak Portuguese; the system's own
// texts, built from Qt's standard buttons and strings or set in full, stay as they are.
TEST_F(PrintersTest, OnABrazilianDesktopQtsDialogsSpeakPortugueseAndTheSystemsTextsStay)
{
    if (!NoFilhoDoTeste()) {
        const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm");
        if (!QFileInfo::exists(qm))
            GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n): " << qm.toStdString();
        TTesteNoFilho filho;
        for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"})
            filho.Ambiente.insert(QLatin1String(nome), QStringLiteral("pt_BR.UTF-8"));
        filho.Ambiente.remove(QStringLiteral("LANGUAGE"));
        const TFimDoFilho fim = RodarNoFilho(filho);
        EXPECT_TRUE(fim.Passou) << fim.Saida.toStdString();
        return;
    }
    ASSERT_EQ(QLocale::system().name(), "pt_BR");

    // Qt's print dialog.
    Install({"Laser"});
    DuranteModal<QPrintDialog>([] { TPrintDialog().Execute(); },
                               [](QPrintDialog* dialogo) {
                                   EXPECT_EQ(dialogo->windowTitle(), "Imprimir");
                                   auto* botoes = dialogo->findChild<QDialogButtonBox*>();
                                   ASSERT_NE(botoes, nullptr);
                                   ASSERT_NE(botoes->button(QDialogButtonBox::Cancel), nullptr);
                                   EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
                                   dialogo->reject();
                               });

    // The default error box: one "OK".
    DuranteModal<QMessageBox>([] { ShowException(EPrinter("Printer selected is not valid")); },
                              [](QMessageBox* caixa) {
                                  EXPECT_EQ(caixa->text(), "Printer selected is not valid.");
                                  QStringList textos;
                                  for (QAbstractButton* b : caixa->buttons())
                                      textos << b->text();
                                  EXPECT_EQ(textos, QStringList({"OK"}));
                                  caixa->accept();
                              });

    // The field-diameter dialog's "Cancel" and the progress window's "Cancelar".
    auto* campo = new TfrmDiametroCampo(nullptr);
    EXPECT_EQ(campo->btnCancela->text(), "Cancel");
    EXPECT_EQ(campo->btnOk->text(), "OK");
    delete campo;
    QWidget dono;
    dono.show();
    {
        TfrProgressWindow progresso(TfrProgress::psPrinting, nullptr, 3, &dono);
        progresso.Step(1, 0);
        auto* janela = dono.findChild<QProgressDialog*>();
        ASSERT_NE(janela, nullptr);
        auto* cancelar = janela->findChild<QPushButton*>();
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(cancelar->text(), "Cancelar");
        EXPECT_EQ(janela->windowTitle(), "Imprimindo relatório");
    }

    // The numeric field finds its context menu's Paste by the label Qt gives it.
    TCurrencyEdit numero;
    const QString colar = QCoreApplication::translate("QLineEdit", "&Paste");
    EXPECT_NE(colar, "&Paste");
    std::unique_ptr<QMenu> menu(numero.createStandardContextMenu());
    QStringList rotulos;
    for (QAction* acao : menu->actions())
        rotulos << acao->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(rotulos.contains(colar)) << rotulos.join(" | ").toStdString();
}

// The job options Qt's print dialog leaves for CUPS are read and replaced through a private
// key of Qt's CUPS support: what Qt's own dialog chose on a CUPS queue comes back through
// it. Against the queue of ./dev test's cupsd, in a child that talks to that server alone.
TEST(DialogJobOptions, AreWhatQtsOwnDialogChoseForACupsQueue)
{
    const QString fila = qEnvironmentVariable("VORLANE_CUPS_QUEUE");
    if (!NoFilhoDoTeste()) {
        if (qEnvironmentVariableIsSet("VORLANE_CUPS_ERROR"))
            FAIL() << "The CUPS queue for the printing tests could not be set up: "
                   << qEnvironmentVariable("VORLANE_CUPS_ERROR").toStdString();
        const QString servidor = qEnvironmentVariable("VORLANE_CUPS_SERVER");
        if (fila.isEmpty() || servidor.isEmpty()) {
            const QString motivo = qEnvironmentVariable("VORLANE_CUPS_SKIP");
            GTEST_SKIP() << "No cupsd of the test run: "
                         << (motivo.isEmpty() ? QStringLiteral("run the tests through ./dev test as root") : motivo)
                                .toStdString();
        }
        TTesteNoFilho filho;
        filho.Ambiente.insert(QStringLiteral("CUPS_SERVER"), servidor);
        const TFimDoFilho fim = RodarNoFilho(filho);
        EXPECT_TRUE(fim.Passou) << fim.Saida.toStdString();
        return;
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(fila));
    QPrinter impressora;
    impressora.setPrinterName(fila);
    ASSERT_EQ(impressora.printerName(), fila);
    EXPECT_EQ(DialogJobOptions(impressora), QStringList());

    // Qt's dialog, not the program's: pages 1 to 3, the even ones.
    QPrintDialog dialogo(&impressora);
    dialogo.setOptions(QAbstractPrintDialog::PrintPageRange);
    dialogo.setMinMax(1, 3);
    dialogo.show();
    auto* intervalo = dialogo.findChild<QAbstractButton*>(QStringLiteral("printRange"));
    auto* conjunto = dialogo.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    ASSERT_NE(intervalo, nullptr);
    ASSERT_NE(conjunto, nullptr);
    intervalo->setChecked(true);
    conjunto->setCurrentIndex(2);
    dialogo.accept();
    ASSERT_EQ(dialogo.result(), QDialog::Accepted);

    const QStringList opcoes = DialogJobOptions(impressora);
    const int pagina = opcoes.indexOf(QStringLiteral("page-set"));
    ASSERT_GE(pagina, 0) << opcoes.join(" ").toStdString();
    ASSERT_EQ(pagina % 2, 0) << opcoes.join(" ").toStdString();
    EXPECT_EQ(opcoes.value(pagina + 1), "even") << opcoes.join(" ").toStdString();
}
