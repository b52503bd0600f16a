#include "PrintServer.h"

#include "Errors.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <cups/cups.h>
#include <dlfcn.h>

#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr auto NotValid = PlatformText::PrinterNotValid;

// A printer look-up with a server that does not answer gives up after this.
constexpr int AnswerTimeoutMs = 5000;

// A server found silent is not asked again for a while: every dialog and window would
// wait the whole timeout once more.
constexpr qint64 SilentForMs = 30000;

// While a job is sent, the server may stay silent this long: a busy server reads a large
// job late, a dead one never does.
constexpr int PatienceMs = 30000;

// How often a wait on the server looks up from it (the progress window repaints, Cancelar
// is seen), in seconds.
constexpr double TickSeconds = 0.1;

// Where the client library looks while the print server does not answer: a socket that
// cannot exist, so that Qt's own look-ups find no printer at once.
constexpr auto NoServer = "/dev/null/no-print-server";

// The calls of the CUPS client library that printing makes. The library, with what it
// brings along (TLS, Kerberos, service discovery), is loaded when printing first needs it:
// a start that prints nothing does not pay for it. Qt's print support loads the same
// library for its own look-ups, and the process then holds it once.
#define VORLANE_CUPS_CALLS(X)                                                                                          \
    X(cupsServer)                                                                                                      \
    X(cupsSetServer)                                                                                                   \
    X(cupsEncryption)                                                                                                  \
    X(cupsUser)                                                                                                        \
    X(ippPort)                                                                                                         \
    X(httpConnect2)                                                                                                    \
    X(httpClose)                                                                                                       \
    X(httpSetTimeout)                                                                                                  \
    X(httpError)                                                                                                       \
    X(httpAssembleURIf)                                                                                                \
    X(ippNewRequest)                                                                                                   \
    X(ippDelete)                                                                                                       \
    X(ippAddString)                                                                                                    \
    X(ippFindAttribute)                                                                                                \
    X(ippGetBoolean)                                                                                                   \
    X(cupsDoRequest)                                                                                                   \
    X(cupsLastError)                                                                                                   \
    X(cupsLastErrorString)                                                                                             \
    X(cupsAddOption)                                                                                                   \
    X(cupsFreeOptions)                                                                                                 \
    X(cupsCreateJob)                                                                                                   \
    X(cupsStartDocument)                                                                                               \
    X(cupsWriteRequestData)                                                                                            \
    X(cupsFinishDocument)                                                                                              \
    X(cupsCancelJob2)

struct TCupsClient {
// A declaration's name takes no parentheses.
#define VORLANE_CUPS_MEMBER(name) decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    VORLANE_CUPS_CALLS(VORLANE_CUPS_MEMBER)
#undef VORLANE_CUPS_MEMBER
};

// The client library, loaded at the first call; none when it is not installed.
const TCupsClient* LoadedCups()
{
    static const TCupsClient* const client = []() -> const TCupsClient* {
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static TCupsClient calls;
        bool complete = true;
#define VORLANE_CUPS_LOAD(name)                                                                                        \
    calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                                           \
    complete = complete && calls.name != nullptr;
        VORLANE_CUPS_CALLS(VORLANE_CUPS_LOAD)
#undef VORLANE_CUPS_LOAD
        return complete ? &calls : nullptr;
    }();
    return client;
}

// Without the client library there is no printing at all.
const TCupsClient& Cups()
{
    if (const TCupsClient* client = LoadedCups())
        return *client;
    throw EPrinter(NotValid);
}

int& Patience()
{
    static int ms = PatienceMs;
    return ms;
}

// A wait on the server: it ends once the server has been silent for `patience` since the
// last Restart, or when keepSending says so. Every tick of the wait asks keepSending.
class TWait {
public:
    TWait(int patienceMs, TKeepSending keepSending) : FPatienceMs(patienceMs), FKeepSending(std::move(keepSending))
    {
        FQuiet.start();
    }

    void Restart() { FQuiet.start(); }

    // What the client library calls when a wait of one tick ran out: 1 waits on.
    static int Tick(http_t*, void* wait) { return static_cast<TWait*>(wait)->GoOn() ? 1 : 0; }

    // False once the server has been silent too long or the sender gave up.
    bool GoOn()
    {
        if (FQuiet.hasExpired(FPatienceMs)) {
            FSilent = true;
            return false;
        }
        return KeepSending();
    }

    bool KeepSending()
    {
        if (FGivenUp)
            return false;
        if (!FKeepSending)
            return true;
        // Called from inside the client library: nothing may be thrown through it.
        try {
            FGivenUp = !FKeepSending();
        } catch (...) {
            FError = std::current_exception();
            FGivenUp = true;
        }
        return !FGivenUp;
    }

    bool Silent() const { return FSilent; }
    bool GivenUp() const { return FGivenUp; }

    // What keepSending raised, raised again now that the library is left.
    void RaiseError() const
    {
        if (FError)
            std::rethrow_exception(FError);
    }

private:
    int FPatienceMs;
    TKeepSending FKeepSending;
    QElapsedTimer FQuiet;
    bool FSilent = false;
    bool FGivenUp = false;
    std::exception_ptr FError;
};

struct THttpClose {
    void operator()(http_t* http) const { Cups().httpClose(http); }
};
using THttp = std::unique_ptr<http_t, THttpClose>;

struct TIppDelete {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};
using TIpp = std::unique_ptr<ipp_t, TIppDelete>;

// A connection of the program's own, whose every wait the wait bounds: the client
// library's shared one waits for minutes, and retries. None when the server cannot be
// reached.
THttp Connect(const TCupsClient& cups, const char* server, TWait& wait)
{
    THttp http(cups.httpConnect2(server, cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1, AnswerTimeoutMs,
                                 nullptr));
    if (http)
        cups.httpSetTimeout(http.get(), TickSeconds, &TWait::Tick, &wait);
    return http;
}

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

bool Answers(const TCupsClient& cups, const char* server)
{
    TWait wait(AnswerTimeoutMs, {});
    THttp http = Connect(cups, server, wait);
    if (!http)
        return false;
    TIpp answer(cups.cupsDoRequest(http.get(), cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return answer != nullptr;
}

// The job options as the client library takes them.
class TCupsOptions {
public:
    TCupsOptions(const TCupsClient& cups, const TJobOptions& options) : FCups(cups)
    {
        for (const auto& [name, value] : options)
            FCount = cups.cupsAddOption(name.constData(), value.constData(), FCount, &FOptions);
    }
    ~TCupsOptions() { FCups.cupsFreeOptions(FCount, FOptions); }
    TCupsOptions(const TCupsOptions&) = delete;
    TCupsOptions& operator=(const TCupsOptions&) = delete;

    int Count() const { return FCount; }
    cups_option_t* Options() const { return FOptions; }

private:
    const TCupsClient& FCups;
    int FCount = 0;
    cups_option_t* FOptions = nullptr;
};

// What the server said of the last request, or the platform's printing error when the
// server said nothing: what the library reports then is only the system's error text.
QString ServerMessage(const TCupsClient& cups, http_t* http, const TWait& wait)
{
    const char* message = cups.cupsLastErrorString();
    if (wait.Silent() || cups.httpError(http) != 0 || !message || !*message)
        return QString::fromLatin1(NotValid);
    return QString::fromUtf8(message);
}

// A job that was created and not sent whole goes: the server would hold it unfinished.
void CancelJob(const TCupsClient& cups, const char* queue, int job, const TKeepSending& keepSending)
{
    if (job <= 0)
        return;
    // The progress window keeps painting, but a Cancelar does not stop the cancelling.
    TWait wait(AnswerTimeoutMs, [&keepSending] {
        if (keepSending)
            keepSending();
        return true;
    });
    if (THttp http = Connect(cups, cups.cupsServer(), wait))
        cups.cupsCancelJob2(http.get(), queue, job, 0);
}

} // namespace

bool PrintServerAnswers()
{
    if (Diverted() && !SilentSince().hasExpired(SilentForMs))
        return false;
    const TCupsClient* cups = LoadedCups();
    if (!cups)
        return false;
    if (!Diverted())
        Server() = cups->cupsServer();
    const bool answers = Answers(*cups, Server().constData());
    if (answers && Diverted())
        cups->cupsSetServer(nullptr);
    else if (!answers && !Diverted())
        cups->cupsSetServer(NoServer);
    Diverted() = !answers;
    if (!answers)
        SilentSince().start();
    return answers;
}

void CheckQueueTakesJobs(const QString& queue)
{
    const TCupsClient& cups = Cups();
    TWait wait(AnswerTimeoutMs, {});
    THttp http = Connect(cups, cups.cupsServer(), wait);
    if (!http)
        throw EPrinter(NotValid);
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", name.constData());
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-is-accepting-jobs");
    TIpp answer(cups.cupsDoRequest(http.get(), request, "/"));
    if (!answer || cups.cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        throw EPrinter(ServerMessage(cups, http.get(), wait).toStdString());
    ipp_attribute_t* accepting = cups.ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // The words the server gives a job sent to such a queue.
    if (accepting && !cups.ippGetBoolean(accepting, 0))
        throw EPrinter(PlatformText::With(PlatformText::NotAcceptingJobs, queue.toStdString()));
}

bool SubmitPrintJob(const QString& queue, QIODevice& document, const QString& title, const TJobOptions& options,
                    const TKeepSending& keepSending)
{
    const TCupsClient& cups = Cups();
    TWait wait(Patience(), keepSending);
    THttp http = Connect(cups, cups.cupsServer(), wait);
    if (!http)
        throw EPrinter(NotValid);
    const TCupsOptions cupsOptions(cups, options);
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();

    const int job = cups.cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), cupsOptions.Count(),
                                       cupsOptions.Options());
    bool sent = job > 0 && cups.cupsStartDocument(http.get(), name.constData(), job, jobTitle.constData(),
                                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    bool readFailed = false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    while (sent) {
        const qint64 read = document.read(chunk.data(), chunk.size());
        readFailed = read < 0;
        if (read <= 0)
            break;
        sent = wait.KeepSending();
        wait.Restart();
        sent = sent && cups.cupsWriteRequestData(http.get(), chunk.constData(), static_cast<size_t>(read)) ==
                           HTTP_STATUS_CONTINUE;
    }
    if (sent && !readFailed) {
        wait.Restart();
        sent = cups.cupsFinishDocument(http.get(), name.constData()) <= IPP_STATUS_OK_CONFLICTING;
        // A wait that ended before the server's answer (silence, or Cancelar) leaves the
        // library's last status as it was: the job is not known to be taken.
        sent = sent && !wait.Silent() && !wait.GivenUp();
    }
    if (sent && !readFailed)
        return true;

    const QString message = readFailed ? QString::fromLatin1(NotValid) : ServerMessage(cups, http.get(), wait);
    http.reset();
    CancelJob(cups, name.constData(), job, keepSending);
    wait.RaiseError();
    if (wait.GivenUp())
        return false;
    throw EPrinter(message.toStdString());
}

void SetPrintServerPatience(int ms)
{
    Patience() = ms > 0 ? ms : PatienceMs;
}
