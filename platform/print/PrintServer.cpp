#include "PrintServer.h"

#include "Errors.h"

#include <QElapsedTimer>
#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace {

// A printer look-up with a server that does not answer gives up after this.
constexpr int AnswerTimeoutMs = 5000;

// A server found silent is not asked again for a while: every dialog and window would
// wait the whole timeout once more.
constexpr qint64 SilentForMs = 30000;

// Where the client library looks while the print server does not answer: a socket that
// cannot exist, so that Qt's own look-ups find no printer at once.
constexpr auto NoServer = "/dev/null/no-print-server";

struct THttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

struct TIppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The server the client library was set up with, kept while it looks elsewhere.
QByteArray& Server()
{
    static QByteArray server;
    return server;
}

bool& Diverted()
{
    static bool diverted = false;
    return diverted;
}

QElapsedTimer& SilentSince()
{
    static QElapsedTimer timer;
    return timer;
}

bool Answers(const char* server)
{
    // A connection of its own, whose waits are bounded: the client library's shared one
    // waits for minutes, and retries.
    std::unique_ptr<http_t, THttpClose> http(
        httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, AnswerTimeoutMs, nullptr));
    if (!http)
        return false;
    httpSetTimeout(http.get(), AnswerTimeoutMs / 1000.0, nullptr, nullptr);
    std::unique_ptr<ipp_t, TIppDelete> answer(cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return answer != nullptr;
}

} // namespace

bool PrintServerAnswers()
{
    if (Diverted() && !SilentSince().hasExpired(SilentForMs))
        return false;
    if (!Diverted())
        Server() = cupsServer();
    const bool answers = Answers(Server().constData());
    if (answers && Diverted())
        cupsSetServer(nullptr);
    else if (!answers && !Diverted())
        cupsSetServer(NoServer);
    Diverted() = !answers;
    if (!answers)
        SilentSince().start();
    return answers;
}

int SubmitPrintFile(const QString& queue, const QString& file, const QString& title, const TJobOptions& options)
{
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(),
                                   QFile::encodeName(file).constData(), title.toUtf8().constData(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0) {
        const char* message = cupsLastErrorString();
        throw EPrinter(message && *message ? message : "Printer selected is not valid");
    }
    return job;
}
