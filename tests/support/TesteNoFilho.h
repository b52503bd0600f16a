#pragma once
// The running test once more, alone, in a child process of the test program: for what only
// a fresh process shows (what its start loads, the desktop's language), or for a process
// that must be started through another program (a mount namespace of its own).

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether this process is such a child.
bool NoFilhoDoTeste();

struct TTesteNoFilho {
    // The child's environment; it gets VORLANE_FILHO_DO_TESTE as well.
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    // A program and its arguments that start the test program in turn (e.g. unshare);
    // the test program and its arguments follow them.
    QStringList Antes;
    int EsperaMs = 150000; // then the child is ended
};

struct TFimDoFilho {
    bool Passou = false; // ended by itself, with the test passed
    bool Saltou = false; // the test skipped itself
    QString Saida;       // what it wrote, both channels
};

// Runs the current test in the child and waits for it to end.
TFimDoFilho RodarNoFilho(const TTesteNoFilho& filho);
