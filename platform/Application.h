#pragma once
// The application object: title, default error handler, message loop.

#include "ErrorPresentation.h"

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The title names the task-bar button and captions the default handler's boxes.
    static void SetTitle(const QString& title);
    static QString Title();

    // Exceptions that escape an event handler end here and are shown, not fatal.
    // Two rules for every window: Enter presses the focused push button, and a button
    // clicked while the focused widget of its window refuses the click (TClickGuard)
    // does not act.
    bool notify(QObject* receiver, QEvent* event) override;
};
