#pragma once
// The open and save dialogs: Qt's own widget dialog on every desktop, with one filter and
// a default extension. Its owner keeps it and shows it again, so it keeps its folder.
// When it closes, every window it opened closes with it (its name completion's list
// above all), so the next key or click reaches the window underneath.

#include <QFileDialog>

class TFileDialog : public QFileDialog {
    Q_OBJECT
public:
    TFileDialog(QWidget* owner, AcceptMode mode, const QString& filter, const QString& defaultExtension);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void CloseOwnWindows();
};
