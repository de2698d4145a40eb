/*
 * Observers registered for a name with a context object run later, on the GUI thread's event loop,
 * when that name is posted, even from another thread, and they stop once their context is deleted.
 */
#include "platform/system/NotificationCenter.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QThread>

class NotificationCenterTest : public QObject {
    Q_OBJECT
private slots:
    void deliversLaterOnTheGuiThreadToMatchingObservers()
    {
        NotificationCenter center;
        QStringList seen;
        center.observe(QStringLiteral("ForceShowDock"), this, [&](const QVariantMap &) {
            // This check runs inside the observer, on whichever thread delivers the notification.
            QCOMPARE(QThread::currentThread(), qApp->thread());
            seen << QStringLiteral("show");
        });
        center.observe(QStringLiteral("ForceDisableDock"), this, [&](const QVariantMap &) { seen << QStringLiteral("disable"); });

        QThread *poster = QThread::create([&] { center.post(QStringLiteral("ForceShowDock")); });
        poster->start();
        poster->wait();
        delete poster;
        // The poster thread has ended, yet nothing has run: delivery is queued, and the
        // QTRY_COMPARE below spins the loop that runs it.
        QVERIFY(seen.isEmpty());
        QTRY_COMPARE(seen, QStringList{QStringLiteral("show")});
    }

    void observerGoesWithItsContext()
    {
        NotificationCenter center;
        int calls = 0;
        auto *context = new QObject;
        center.observe(QStringLiteral("X"), context, [&](const QVariantMap &) { ++calls; });
        delete context;
        center.post(QStringLiteral("X"));
        // The context was deleted before the post, so its observer stays uncalled even after the
        // pending events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(calls, 0);
    }
};

VANTREL_TEST(NotificationCenterTest)
#include "NotificationCenterTest.moc"
