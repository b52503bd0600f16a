/*
 * Reruns the current test alone by starting the test program again with a gtest filter naming it,
 * marked by an environment variable that NoFilhoDoTeste checks in the child. Its result comes from
 * gtest's summary lines in the merged output as well as from its exit.
 */
#include "TesteNoFilho.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace {

constexpr auto Marca = "VORLANE_FILHO_DO_TESTE";

} // namespace

bool NoFilhoDoTeste()
{
    return qEnvironmentVariableIsSet(Marca);
}

TFimDoFilho RodarNoFilho(const TTesteNoFilho& filho)
{
    QProcessEnvironment ambiente = filho.Ambiente;
    ambiente.insert(QLatin1String(Marca), QStringLiteral("1"));
    // Unlike Programa.cpp, a platform the caller set is kept.
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    QStringList argumentos = filho.Antes;
    argumentos << QCoreApplication::applicationFilePath()
               << QStringLiteral("--gtest_filter=%1.%2").arg(teste->test_suite_name(), teste->name());
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // takeFirst starts Antes' first program, or the test program itself when Antes is empty.
    processo.start(argumentos.takeFirst(), argumentos);
    TFimDoFilho fim;
    const bool terminou = processo.waitForFinished(filho.EsperaMs);
    if (!terminou) {
        processo.kill();
        processo.waitForFinished(10000);
    }
    fim.Saida = QString::fromUtf8(processo.readAll());
    fim.Saltou = fim.Saida.contains(QStringLiteral("[  SKIPPED ] 1 test"));
    // The passed line is needed as well, since a skipped test also exits with 0.
    fim.Passou = terminou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0 &&
                 fim.Saida.contains(QStringLiteral("[  PASSED  ] 1 test"));
    if (!terminou)
        fim.Saida += QStringLiteral("\n(ended: it did not end by itself in %1 s)").arg(filho.EsperaMs / 1000);
    return fim;
}
