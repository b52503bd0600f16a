/*
 * Runs a program of the suite as its own process on the offscreen platform, until its main thread
 * sleeps in poll or it ends. Espera reads the process's wait channel from /proc each time the
 * condition is checked; the process is then killed and the state seen before the kill decides the
 * result. The one-argument overload passes the test's own environment.
 */
#include "Programa.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// What the process's main thread sleeps in (the kernel's wait channel), e.g.
// "poll_schedule_timeout" while the event loop waits for input.
QByteArray Espera(qint64 pid)
{
    // Empty where /proc has no entry for the pid, so the wait then ends only on exit or after the
    // minute.
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) ? wchan.readAll() : QByteArray();
}

} // namespace

::testing::AssertionResult IniciaEEsperaEntrada(const QString& programa)
{
    return IniciaEEsperaEntrada(programa, QProcessEnvironment::systemEnvironment());
}

::testing::AssertionResult IniciaEEsperaEntrada(const QString& programa, const QProcessEnvironment& ambienteDado)
{
    QProcess processo;
    QProcessEnvironment ambiente = ambienteDado;
    // Inserted after the copy, so it replaces any platform the given environment names.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, {});
    if (!processo.waitForStarted(30000))
        return ::testing::AssertionFailure()
               << programa.toStdString() << " did not start: " << processo.errorString().toStdString();
    const qint64 pid = processo.processId();
    const bool esperando =
        QTest::qWaitFor([&] { return processo.state() != QProcess::Running || Espera(pid).contains("poll"); }, 60000);
    // Read before the kill, which would end the process and clear its wait channel.
    const bool vivo = processo.state() == QProcess::Running;
    const QByteArray espera = Espera(pid);
    processo.kill();
    processo.waitForFinished(10000);
    // Checked first: an ended process also ends the wait, so esperando alone would pass it.
    if (!vivo)
        return ::testing::AssertionFailure() << programa.toStdString() << " ended with code " << processo.exitCode()
                                             << ": " << processo.readAllStandardError().toStdString();
    if (!esperando)
        return ::testing::AssertionFailure()
               << programa.toStdString() << " never came to wait for input; it waits in " << espera.toStdString();
    return ::testing::AssertionSuccess();
}
