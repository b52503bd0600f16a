#pragma once
// The print server (CUPS) as printing needs it beyond what Qt offers: whether it answers
// at all, and handing it a finished job whose failure comes back as an error.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Whether the print server answers a request within a few seconds. One that accepts the
// connection and never answers would hold every printer look-up for minutes: until it
// answers again, the process's CUPS client is pointed at no server, so that Qt's own
// look-ups (every QPrinter made asks for the default printer) find no printer at once, and
// for half a minute it is taken as silent without asking again.
bool PrintServerAnswers();

// Job options, name and value.
using TJobOptions = QList<QPair<QByteArray, QByteArray>>;

// Sends a PDF file to the queue as one job with that title and those options. Raises
// EPrinter with the print server's message when the job is refused or cannot be sent.
// Returns the job's number.
int SubmitPrintFile(const QString& queue, const QString& file, const QString& title, const TJobOptions& options);
