#pragma once
// The tests' answers to the platform's services (Services.h): message boxes caught, file
// dialogs answered, the shell's requests recorded. Each takes the place of the final call
// only, so everything before it runs as for the user; an empty answer puts the real call
// back. The common main restores every service after each test, so a test sets the ones
// it needs and leaves them set.

#include "ErrorPresentation.h"
#include "Services.h"

#include <QString>

#include <functional>

class QFileDialog;

// What a message box built by the platform would show.
void CatchMessageBoxes(std::function<void(const TMessageBoxRequest&)> caught);
// The name chosen in an open or save dialog, empty to cancel it.
void AnswerFileDialogs(std::function<QString(QFileDialog&)> answer);
// The links opened and the programs started, as the platform asked for them.
void CatchOpenUrl(std::function<void(const QString& url)> caught);
void CatchStartProgram(std::function<void(const QString& program, const QString& folder)> caught);
// The refused edits' beeps.
void CatchBeeps(std::function<void()> caught);
// The folder the program runs from, without the separator, as Qt gives it.
void PlaceProgram(std::function<QString()> folder);
// The printers the system has installed.
void InstallPrinters(std::function<QStringList()> printers);
// The user's answer at each step of a report's progress (false = cancel).
void AnswerProgress(std::function<bool(const TfrProgress&)> answer);
// Today's date, for the reports' [DATE].
void FixDate(std::function<QDate()> today);
// Each file of artwork the platform reads, read as for the user.
void SeeArtworkReads(std::function<void(const QString& file)> seen);

void RestaurarGanchos();
