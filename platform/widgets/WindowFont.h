#pragma once
// The windows' font.

#include <QFont>

// MS Sans Serif 8 pt, which is Liberation Sans here.
QFont WindowFont();
