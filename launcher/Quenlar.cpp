// The launcher's start: the application, its one window, the message loop.
#include "Application.h"
#include "Principal.h"
#include "SvgIcon.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

int IniciarQuenlar(int argc, char** argv)
{
    TApplication aplicacao(argc, argv);
    // No title of its own: the program file's name stands for it.
#ifndef Q_OS_WIN
    // On Windows the version comes from the program file's version record.
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENLAR_VERSAO));
#endif
    QApplication::setWindowIcon(SvgIcon(QStringLiteral(":/launcher/images/quenlar.svg")));

    TfrmQuenlar janela;
    janela.show();
    return aplicacao.exec();
}

} // namespace

int main(int argc, char** argv)
{
    return IniciarQuenlar(argc, argv);
}
