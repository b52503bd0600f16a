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
    bool notify(QObject* receiver, QEvent* event) override;
};
