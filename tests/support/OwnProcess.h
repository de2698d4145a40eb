#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// A test function that checks the state of the whole process (what it has
// mapped or loaded) holds only in a process where nothing ran before it: it
// runs itself again, alone, in a fresh run of the test executable.
namespace OwnProcess {

inline constexpr char variable[] = "VANTREL_TEST_OWN_PROCESS";

// Whether this process is the fresh run, where the function does its check.
inline bool runsHere()
{
    return qEnvironmentVariableIsSet(variable);
}

struct Outcome {
    bool passed = false;
    QByteArray output;
};

// Runs the current test function of `test` in a fresh run of this executable.
inline Outcome runCurrentFunction(const QObject &test)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QString::fromLatin1(test.metaObject()->className()), QString::fromLatin1(QTest::currentTestFunction()) });
    // A start of the sanitizer build on a loaded machine takes seconds.
    const bool finished = child.waitForFinished(120'000);
    Outcome outcome;
    outcome.output = child.readAll();
    outcome.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!finished)
        child.kill();
    return outcome;
}

} // namespace OwnProcess
