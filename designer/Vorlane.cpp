// The designer's program start: the application object with its title, the main window,
// and the message loop until the main window closes.
#include "Application.h"
#include "Principal.h"

int IniciarVorlane(int argc, char** argv);

int IniciarVorlane(int argc, char** argv)
{
    TApplication Application(argc, argv);
    // Captions the default error handler's boxes.
    TApplication::SetTitle(QStringLiteral("Projeto Vorlane"));

    // Closing the main window, the last one shown, ends the loop: nothing is asked and
    // nothing is saved.
    TfrmVorlane janela;
    janela.show();
    return Application.exec();
}

int main(int argc, char** argv)
{
    return IniciarVorlane(argc, argv);
}
