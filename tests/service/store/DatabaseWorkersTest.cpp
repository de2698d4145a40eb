#include "service/store/DatabaseWorkers.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

// The workers' queue while every worker is held up, as by a database that
// stopped answering: each request is answered at its deadline, and what it
// would have done is let go of then, not kept until a worker is free.
class DatabaseWorkersTest : public QObject {
    Q_OBJECT

private slots:
    void workPastItsDeadlineIsLetGo()
    {
        const QTemporaryDir dir;
        DatabaseUrl url;
        url.path = dir.filePath(QStringLiteral("service.sqlite"));
        QList<int> statuses;
        const auto answer = [&statuses](const ServiceReply &reply) { statuses.append(reply.status); };
        QSemaphore release;
        DatabaseWorkers workers(url, std::chrono::milliseconds(200), 1);
        const auto freeWorker = qScopeGuard([&release] { release.release(); });
        workers.run(
            [&release](ServiceStore &) {
                release.acquire();
                return ServiceReply {};
            },
            answer);

        // What each waiting request holds, such as its body.
        const auto held = std::make_shared<QByteArray>(64 * 1024, 'x');
        for (int i = 0; i < 50; ++i)
            workers.run([held](ServiceStore &) { return ServiceReply {}; }, answer);
        QTRY_COMPARE(statuses.size(), 51);
        QCOMPARE(statuses.count(503), 51);
        QCOMPARE(held.use_count(), 1);
    }
};

VANTREL_TEST(DatabaseWorkersTest)
#include "DatabaseWorkersTest.moc"
