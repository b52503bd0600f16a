#pragma once
// Form helpers: the window font, designed sizes, fixed sizes, tool-window frames,
// placement, freeing on close.

#include <QFont>
#include <QSize>

class QWidget;

// The windows' font, MS Sans Serif 8 pt, which is Liberation Sans here.
QFont WindowFont();
// A window designed by its outer size: the size less the frame and caption of the
// platform it was designed on, which Qt adds itself.
void SetOuterSize(QWidget* form, const QSize& outerSize);
// Minimum and maximum size become the current size.
void LockSize(QWidget* form);
// Small caption bar with only a close button, fixed client size.
void SetupToolWindow(QWidget* form, const QSize& clientSize);
// Main-window title-bar buttons: system menu and minimise only.
void SetupMainWindowButtons(QWidget* form);
void CenterOnScreen(QWidget* form);
void CenterOnOwner(QWidget* form);
// The close action that frees a form: freed once control is back in the event loop,
// so whoever showed it modally can still read its fields when the show returns (Qt's
// WA_DeleteOnClose would free it inside the modal show).
void FreeOnClose(QWidget* form);
