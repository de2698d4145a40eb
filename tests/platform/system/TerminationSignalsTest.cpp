/*
 * Sends this test process SIGTERM or SIGINT through the external kill command. A live
 * TerminationSignals object must turn it into one emission of received, picked up by the event
 * loop.
 */
#include "platform/system/TerminationSignals.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// A logout or `kill` reaches the event loop instead of ending the process.
class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void terminationReachesTheEventLoop_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("SIGTERM") << "TERM";
        QTest::newRow("SIGINT") << "INT";
    }

    void terminationReachesTheEventLoop()
    {
        QFETCH(QString, signal);
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        QCOMPARE(QProcess::execute(QStringLiteral("kill"),
                     { QStringLiteral("-") + signal, QString::number(QCoreApplication::applicationPid()) }),
            0);
        // The count is polled while the event loop runs, and the emission is delivered there;
        // exactly one emission per signal is expected.
        QTRY_COMPARE(received.count(), 1);
    }
};

VANTREL_TEST(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
