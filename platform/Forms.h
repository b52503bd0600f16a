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
// The form frees itself once control is back in the event loop after it closes.
void FreeOnClose(QWidget* form);
