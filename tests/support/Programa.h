#pragma once
// A built program of the suite run as a whole process, offscreen.

#include <gtest/gtest.h>

#include <QString>

// Starts the program and waits until it waits for input in its message loop: its main
// thread asleep in poll, the process still there. Then ends it.
::testing::AssertionResult IniciaEEsperaEntrada(const QString& programa);
