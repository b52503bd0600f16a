#pragma once
// The print server (CUPS) as printing needs it beyond what Qt offers: whether it answers
// at all, whether a queue takes jobs, and handing it a finished job on a connection of
// the program's own, whose waits are bounded. The CUPS client library is loaded when one
// of these first needs it, not when the program starts.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QIODevice;

// Whether the print server answers a request within a few seconds. One that accepts the
// connection and never answers would hold every printer look-up for minutes: until it
// answers again, the process's CUPS client is pointed at no server, so that Qt's own
// look-ups (every QPrinter made asks for the default printer) find no printer at once, and
// for half a minute it is taken as silent without asking again.
bool PrintServerAnswers();

// Raises EPrinter with the print server's refusal when the queue takes no jobs now, and
// the platform's printing error when the server cannot be asked. A stopped queue that
// still takes jobs passes: it holds them, as CUPS does.
void CheckQueueTakesJobs(const QString& queue);

// Job options, name and value.
using TJobOptions = QList<QPair<QByteArray, QByteArray>>;

// Called over and over while a job is being sent, a few times a second at least when the
// server is slow: the progress window keeps painting. False abandons the job.
using TKeepSending = std::function<bool()>;

// Sends the PDF that the document reads, from where it stands to its end, to the queue as
// one job with that title and those options. False when keepSending abandoned it: a job
// already created for it is cancelled. Raises EPrinter with the print server's message when
// the job is refused, and the platform's printing error when the server cannot be reached
// or stays silent for too long.
bool SubmitPrintJob(const QString& queue, QIODevice& document, const QString& title, const TJobOptions& options,
                    const TKeepSending& keepSending);

// Test seam: how long the print server may stay silent while a job is sent before the job
// is given up, in milliseconds; 0 restores the program's own.
void SetPrintServerPatience(int ms);
