/*
 * Tests the launcher-entry counts from three sides. LauncherEntries keeps counts per application
 * from property maps. LauncherEntryListener fills it from Update signals on a private session bus.
 * LauncherEntryAccessibility shows each shown count as a Dock item's status label, which
 * dockLabels reads back by walking the accessibility tree. The table test calls update directly;
 * the bus tests send real signals from separate connections and poll the labels until they settle.
 * The last test requires that with no bus nothing listens, no Dock process can run and nothing is
 * printed.
 */
#include "platform/desktop/LauncherEntries.h"
#include "platform/desktop/LauncherEntryAccessibility.h"
#include "platform/desktop/LauncherEntryListener.h"
#include "support/CapturedOutput.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds an Update signal whose arguments are the application's URI and then a property map. Each
// test sends it from its own connection, apart from the listener's.
QDBusMessage updateSignal(const QString &appUri, const QVariantMap &properties)
{
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/42"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    // The shape is a string followed by a map; malformedUpdatesAreIgnored replaces these arguments
    // to break exactly that shape.
    update << appUri << properties;
    return update;
}

// The labels of the Dock items the accessibility stand-in shows, by title.
QHash<QString, QString> dockLabels(Accessibility &accessibility)
{
    QHash<QString, QString> labels;
    // With no Dock process the map stays empty, which is also what the bus test expects once every
    // count is gone.
    const std::optional<qint64> dock = accessibility.dockProcessId();
    if (!dock)
        return labels;
    // Depth-first walk of the whole tree under the Dock's application element; takeLast makes the
    // list a stack.
    QList<AccessibilityElementPtr> pending{accessibility.applicationElement(*dock)};
    while (!pending.isEmpty()) {
        const AccessibilityElementPtr element = pending.takeLast();
        // A null element is skipped instead of ending the walk.
        if (!element)
            continue;
        // Only Dock items are recorded, keyed by title, and a missing attribute reads as an empty
        // string. A later item with the same title overwrites an earlier one.
        if (element->attributeValue(QStringLiteral("AXRole")) == QVariant(QStringLiteral("AXDockItem")))
            labels.insert(element->attributeValue(QStringLiteral("AXTitle")).value_or(QVariant()).toString(),
                          element->attributeValue(QStringLiteral("AXStatusLabel")).value_or(QVariant()).toString());
        // A missing child list adds nothing, so a leaf ends its branch.
        pending << element->children().value_or(QList<AccessibilityElementPtr>());
    }
    return labels;
}

using Updates = QList<QVariantMap>;

} // namespace

// Each test builds its own LauncherEntries, so no state passes between rows or tests.
class LauncherEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // What one application sends in turn, and the count its launcher shows after.
    void shownCount_data()
    {
        QTest::addColumn<QString>("appUri");
        QTest::addColumn<Updates>("updates");
        // An empty optional means no count is shown, and the Dock label is then expected to be
        // empty.
        QTest::addColumn<std::optional<qint64>>("shown");

        // One-key maps let a row send each property in a separate update.
        const auto visible = [](bool on) { return QVariantMap{{QStringLiteral("count-visible"), on}}; };
        const auto count = [](const QVariant &value) { return QVariantMap{{QStringLiteral("count"), value}}; };
        // The count is a qint64 here; the 32-bit row passes a plain int instead.
        const QVariantMap both{{QStringLiteral("count"), qint64(4)}, {QStringLiteral("count-visible"), true}};
        const QString mail = QStringLiteral("application://org.example.Mail.desktop");

        QTest::newRow("count shown") << mail << Updates{both} << std::optional<qint64>(4);
        QTest::newRow("count without visible") << mail << Updates{count(qint64(4))} << std::optional<qint64>();
        QTest::newRow("visible without count") << mail << Updates{visible(true)} << std::optional<qint64>();
        // Updates merge in order: a later map that only sets count-visible to false hides the
        // count sent before it. Likewise, the next row keeps the earlier visibility and shows the
        // new count 9.
        QTest::newRow("hidden later") << mail << Updates{both, visible(false)} << std::optional<qint64>();
        QTest::newRow("count changes, stays visible")
            << mail << Updates{both, count(qint64(9))} << std::optional<qint64>(9);
        // An int count of 7 and the visibility arrive in separate updates and still combine, so 7
        // is shown.
        QTest::newRow("32-bit count") << mail << Updates{count(7), visible(true)} << std::optional<qint64>(7);
        // A count given as text is not converted, so nothing shows even though it is visible.
        QTest::newRow("count as text is no count")
            << mail << Updates{count(QStringLiteral("7")), visible(true)} << std::optional<qint64>();
        // count-visible must be a bool; the int 1 leaves the count hidden.
        QTest::newRow("visible as a number is ignored")
            << mail << Updates{count(qint64(3)), QVariantMap{{QStringLiteral("count-visible"), 1}}}
            << std::optional<qint64>();
        // The key asked for is the desktop id with no scheme and no .desktop suffix, and a URI
        // without the scheme still reaches it.
        QTest::newRow("id without the scheme") << QStringLiteral("org.example.Mail.desktop") << Updates{both}
                                               << std::optional<qint64>(4);
        // A URI whose id holds a path part stores nothing that shows under the plain id.
        QTest::newRow("an address that is a path names nothing")
            << QStringLiteral("application://../org.example.Mail.desktop") << Updates{both} << std::optional<qint64>();
    }

    void shownCount()
    {
        QFETCH(QString, appUri);
        QFETCH(Updates, updates);
        QFETCH(std::optional<qint64>, shown);
        LauncherEntries entries;
        // std::as_const keeps the range-for from detaching the QList.
        for (const QVariantMap &update : std::as_const(updates))
            entries.update(appUri, update);
        QCOMPARE(entries.shownCount(QStringLiteral("org.example.Mail")), shown);
        // The no-op deleter is needed because entries lives on the stack; accessibility must not
        // outlive this scope.
        LauncherEntryAccessibility accessibility(std::shared_ptr<const LauncherEntries>(&entries, [](auto *) {}));
        // The label is the count as decimal text, or empty when none is shown. value() also gives
        // empty when no item has that title.
        QCOMPARE(dockLabels(accessibility).value(QStringLiteral("org.example.Mail")),
                 shown ? QString::number(*shown) : QString());
    }

    // Counts sent on the bus reach the Dock's labels; an application that
    // leaves the bus takes its count with it.
    void countsFromTheBus()
    {
        PrivateSessionBus bus;
        QVERIFY(bus.isRunning());
        auto entries = std::make_shared<LauncherEntries>();
        // The listener gets a raw pointer to the same LauncherEntries that accessibility shares
        // through the shared_ptr.
        const auto *listener = new LauncherEntryListener(bus.connect(QStringLiteral("dock")), entries.get());
        QVERIFY(listener->isListening());
        LauncherEntryAccessibility accessibility(entries);
        // Without a Dock process, dockLabels would return an empty map and each comparison below
        // would be meaningless.
        QVERIFY(accessibility.canRunDockProcess());

        // The mail connection stays open for the whole test, so its count can be shown and then
        // hidden by a later update.
        QDBusConnection mail = bus.connect(QStringLiteral("mail"));
        QVERIFY(mail.send(updateSignal(QStringLiteral("application://org.example.Mail.desktop"),
                                       {{QStringLiteral("count"), qint64(3)}, {QStringLiteral("count-visible"), true}})));
        {
            // Held only here, so that the connection closes once it is let go.
            QDBusConnection chat = bus.connect(QStringLiteral("chat"));
            QVERIFY(chat.send(updateSignal(QStringLiteral("application://chat.desktop"),
                                           {{QStringLiteral("count"), qint64(12)}, {QStringLiteral("count-visible"), true}})));
        }
        // Signals arrive asynchronously, so QTRY polls with event-loop turns for up to 30 seconds.
        // chat's count is keyed by its bare id chat and must show until its named connection is
        // ended explicitly below.
        QTRY_COMPARE_WITH_TIMEOUT(dockLabels(accessibility),
                                  (QHash<QString, QString>{{QStringLiteral("org.example.Mail"), QStringLiteral("3")},
                                                           {QStringLiteral("chat"), QStringLiteral("12")}}),
                                  30000);

        // Hiding the count removes mail's label entirely instead of leaving it empty.
        QVERIFY(mail.send(updateSignal(QStringLiteral("application://org.example.Mail.desktop"),
                                       {{QStringLiteral("count-visible"), false}})));
        QTRY_COMPARE_WITH_TIMEOUT(dockLabels(accessibility),
                                  (QHash<QString, QString>{{QStringLiteral("chat"), QStringLiteral("12")}}), 30000);

        // Ending chat's named connection makes it leave the bus, and its count is expected to go
        // with it.
        QDBusConnection::disconnectFromBus(QStringLiteral("chat"));
        QTRY_COMPARE_WITH_TIMEOUT(dockLabels(accessibility), (QHash<QString, QString>()), 30000);
    }

    // A signal that does not have the form of an update changes nothing.
    void malformedUpdatesAreIgnored()
    {
        PrivateSessionBus bus;
        QVERIFY(bus.isRunning());
        LauncherEntries entries;
        new LauncherEntryListener(bus.connect(QStringLiteral("dock")), &entries);
        // The spy counts changed emissions; exactly one is expected, from the single well-formed
        // update.
        QSignalSpy changes(&entries, &LauncherEntries::changed);
        QDBusConnection sender = bus.connect(QStringLiteral("sender"));

        QDBusMessage wrongTypes = updateSignal(QStringLiteral("application://a.desktop"), {});
        // Keeps the signal's path, interface and member but swaps the arguments to an integer then
        // a string, the reverse of the expected string then map.
        wrongTypes.setArguments({qint64(1), QStringLiteral("count")});
        QDBusMessage tooFew = updateSignal(QStringLiteral("application://a.desktop"), {});
        // Only the URI, with no property map.
        tooFew.setArguments({QStringLiteral("application://a.desktop")});
        QVERIFY(sender.send(wrongTypes));
        QVERIFY(sender.send(tooFew));
        // Signals from one sender arrive in order: once this one is in, the others were seen.
        QVERIFY(sender.send(updateSignal(QStringLiteral("application://b.desktop"),
                                         {{QStringLiteral("count"), qint64(1)}, {QStringLiteral("count-visible"), true}})));
        // wait returns when changed fires, or fails after 30 s. Because the malformed signals were
        // sent first on the same connection, a size of 1 shows they caused no emission.
        QVERIFY(changes.wait(30000));
        QCOMPARE(changes.size(), 1);
        // Only b appears in shownCounts, with its count 1.
        QCOMPARE(entries.shownCounts(), (QHash<QString, qint64>{{QStringLiteral("b"), 1}}));
    }

    // Without a session bus no Dock runs: the badge reads stop asking, and
    // nothing is printed.
    void noBusNoDock()
    {
        // Captures printed output so the test can require that none appears.
        CapturedOutput output;
        LauncherEntries entries;
        // A connection by a name that was never opened is not connected, so the listener must
        // report that it is not listening.
        const auto *listener = new LauncherEntryListener(QDBusConnection(QStringLiteral("no such bus")), &entries);
        QVERIFY(!listener->isListening());
        // No entries at all: the accessibility object is given a null pointer.
        LauncherEntryAccessibility accessibility(nullptr);
        QVERIFY(!accessibility.canRunDockProcess());
        QCOMPARE(accessibility.dockProcessId(), std::optional<qint64>());
        // Even this process's own application element is not returned.
        QVERIFY(!accessibility.applicationElement(QCoreApplication::applicationPid()));
        QCOMPARE(output.lines(), QStringList());
    }
};

VANTREL_TEST(LauncherEntriesTest)
#include "LauncherEntriesTest.moc"
