#pragma once
// Form helpers: fixed sizes, tool-window frames, placement, freeing on close.

#include <QSize>

class QWidget;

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
