#pragma once
// The seams through which tests catch message boxes and beeps, answer dialogs and stand
// in for the shell, the printers and the clock. The common main puts every one of them
// back to the real thing after each test, so a test sets the ones it needs and leaves
// them set.

void RestaurarGanchos();
