#pragma once
// A built program of the suite run as a whole process, offscreen.

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>

// Starts the program and waits until it waits for input in its message loop: its main
// thread asleep in poll, the process still there. Then ends it.
// Started in the test's own environment, or in the one given (offscreen in either case).
::testing::AssertionResult IniciaEEsperaEntrada(const QString& programa);
::testing::AssertionResult IniciaEEsperaEntrada(const QString& programa, const QProcessEnvironment& ambiente);
