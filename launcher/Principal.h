#pragma once
// The launcher's window: lists the designer, the sibling designer and the viewer, and
// starts the chosen one from the launcher's own folder without waiting for it.

#include <QIcon>
#include <QList>
#include <QMainWindow>

class QAction;
class QEvent;
class QListWidget;
class QMenu;
class QMenuBar;
class QStatusBar;
struct TDadosSobre;

class TfrmQuenlar : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmQuenlar(QWidget* parent = nullptr);

    // The list of programs, in icon view.
    QListWidget* ListView1;
    QStatusBar* StatusBar1;
    QList<QIcon> ImageList1; // 32 x 32: long tube, short tube, picture document
    QList<QIcon> ImageList2; // 16 x 16: door, long tube, short tube, picture document

    // Menu bar; the items of "&Arquivo" are the actions themselves.
    QMenuBar* MainMenu1;
    QMenu* Arquivo1;
    QAction* Sobre1;

    // The action list (the actions' parent). An action's data is its Tag: the index of
    // its program.
    QObject* ActionList1;
    QAction* actVorlane;
    QAction* actHalvek;
    QAction* actVisualizar;
    QAction* actSair;

    // Event handlers.
    void FormCreate(QObject* Sender);
    void ListView1DblClick(QObject* Sender);
    void ListView1KeyPress(QObject* Sender, QChar& Key);
    void ActionExecute(QObject* Sender);
    void actSairExecute(QObject* Sender);
    void Sobre1Click(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriarComponentes();
    void CriarAcoes();
    void CriarMenus();
    void LigarEventos();

    // Starts the program of the given index of the program table; any other index
    // starts nothing.
    void ExecutarPrograma(int Indice);
    // Index of the list's selected entry, -1 when none is selected.
    int IndiceSelecionado() const;
};

// The launcher's about box: fixed texts, its own picture, centred on the launcher.
TDadosSobre DadosSobreQuenlar();
