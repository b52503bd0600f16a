#pragma once
// Forms: designed sizes, fixed sizes, tool-window frames, placement, and the form class
// of the windows opened from another window.

#include <QDialog>
#include <QSize>

#include <functional>

class QKeyEvent;
class QShowEvent;
class QWidget;

// A window given by its outer size at 96 dpi: its client area is that size less 4 pixels
// of frame at the left, right and bottom and 30 for the caption bar with the top edge;
// Qt adds its own frame around the client area.
void SetOuterSize(QWidget* form, const QSize& outerSize);
// Minimum and maximum size become the current size.
void LockSize(QWidget* form);
// Small caption bar with only a close button, fixed client size.
void SetupToolWindow(QWidget* form, const QSize& clientSize);
// Main-window title-bar buttons: system menu and minimise only.
void SetupMainWindowButtons(QWidget* form);
void CenterOnScreen(QWidget* form);
void CenterOnOwner(QWidget* form);

// A window opened from another one: drawn in the window font, centred on its owner or
// the screen each time it is shown, deaf to Esc (none has a button bound to it), and
// closed every way through OnClose, whose action either hides the window or frees it
// once control is back in the event loop, so whoever showed it modally can still read
// its fields when the show returns (Qt's WA_DeleteOnClose would free it inside the show).
class TForm : public QDialog {
    Q_OBJECT
public:
    enum TCloseAction { caHide, caFree };
    enum TPosition { poOwnerFormCenter, poScreenCenter };

    TForm(QWidget* AOwner, const QString& name);

    TPosition Position = poOwnerFormCenter;
    // Events; OnClose starts from caHide.
    std::function<void(TCloseAction& Action)> OnClose;
    std::function<void()> OnShow;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A window that frees itself once it has closed and control is back in the event loop:
// its FormClose, wired to OnClose, sets the close action that frees it.
class TFreeOnCloseForm : public TForm {
    Q_OBJECT
public:
    TFreeOnCloseForm(QWidget* AOwner, const QString& name);

    void FormClose(QObject* Sender, TCloseAction& Action);
};
