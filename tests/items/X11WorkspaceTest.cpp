/*
 * Tests X11Workspace against a live X display, using xmessage clients as real windows. named
 * filters runningApplications by localizedName, and clientWindowCount reads the window manager's
 * EWMH client list so that a new window can be noticed. clientWithDesktopEntry writes a desktop
 * entry and icon into a temporary directory and follows one launched client through matching,
 * activation, hiding, unhiding and termination; clientWithoutDesktopEntry checks that a client
 * with no entry gets no bundle fields. The checks wait with QTRY macros because window changes
 * arrive asynchronously.
 */
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upper bound for each wait on a change in the window manager.
constexpr int windowTimeoutMs = 10'000;

QList<RunningApplication> named(const Workspace &workspace, const QString &name)
{
    QList<RunningApplication> found;
    for (const RunningApplication &app : workspace.runningApplications()) {
        if (app.localizedName == name)
            found << app;
    }
    return found;
}

// The managed windows of every client, as the window manager lists them.
int clientWindowCount()
{
    X11Connection *connection = X11Connection::shared();
    xcb_ewmh_get_windows_reply_t list;
    // Returns -1 when no client list could be read from the reply.
    if (!xcb_ewmh_get_client_list_reply(connection->ewmh(),
                                        xcb_ewmh_get_client_list(connection->ewmh(), connection->screenNumber()), &list,
                                        nullptr))
        return -1;
    const int count = int(list.windows_len);
    // The reply owns the window array, which is freed once its length has been taken.
    xcb_ewmh_get_windows_reply_wipe(&list);
    return count;
}

} // namespace

class X11WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both slots need a display and xmessage, so a missing one skips the whole class.
        if (!X11Connection::shared())
            QSKIP("no X display");
        if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
            QSKIP("xmessage is not installed");
    }

    void clientWithDesktopEntry()
    {
        QTemporaryDir applications;
        const QString iconPath = applications.filePath(QStringLiteral("icon.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QVERIFY(image.save(iconPath));
        const QString entryPath = applications.filePath(QStringLiteral("org.vantrel.Probe.desktop"));
        QFile entry(entryPath);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // StartupWMClass matches the -name given in Exec, which sets the instance part of the
        // window's WM_CLASS and so ties the launched window to this entry.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Vantrel Probe\nIcon=%1\n"
                                   "Exec=xmessage -name vantrelprobe -geometry 300x100+50+50 \"probe window\"\n"
                                   "StartupWMClass=vantrelprobe\n")
                        .arg(iconPath)
                        .toUtf8());
        entry.close();

        // Only the temporary directory is searched for entries, so no installed application can
        // match.
        X11Workspace workspace(X11Connection::shared(), DesktopEntries({applications.path()}));
        QSignalSpy changed(&workspace, &Workspace::applicationsChanged);
        QVERIFY(named(workspace, QStringLiteral("Vantrel Probe")).isEmpty());

        // Another client of the same program and class, without an entry, mapped
        // first; neither tells its process id, so only WM_CLASS tells them apart.
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("otherprobe"),
                                                 QStringLiteral("other window")});
        QVERIFY(other.waitForStarted());
        // The client without an entry is listed under its class name, Xmessage.
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).size(), 1, windowTimeoutMs);

        QVERIFY(workspace.launch(QStringLiteral("org.vantrel.Probe")));
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).size(), 1, windowTimeoutMs);
        // The earlier client stays separate: it was not folded into the probe although both run
        // the same program.
        QCOMPARE(named(workspace, QStringLiteral("Xmessage")).size(), 1);
        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(!changed.isEmpty());
        const RunningApplication probe = named(workspace, QStringLiteral("Vantrel Probe")).constFirst();
        QCOMPARE(probe.bundleIdentifier, std::optional<QString>(QStringLiteral("org.vantrel.Probe")));
        QCOMPARE(probe.bundlePath, std::optional<QString>(entryPath));
        QVERIFY(probe.isRegular());
        QVERIFY(!probe.icon.isNull());
        // A second listing gives the same icon cache key, so both listings hand out the same icon
        // data.
        QCOMPARE(named(workspace, QStringLiteral("Vantrel Probe")).constFirst().icon.cacheKey(), probe.icon.cacheKey());

        // Launching or opening a running application activates it instead of
        // starting it again: no new window appears.
        const int windows = clientWindowCount();
        QVERIFY(workspace.launch(QStringLiteral("org.vantrel.Probe")));
        QTRY_COMPARE_WITH_TIMEOUT(workspace.frontmostApplication().value_or(RunningApplication()).localizedName,
                                  std::optional<QString>(QStringLiteral("Vantrel Probe")), windowTimeoutMs);
        std::optional<QString> openError;
        // The callback receives an empty string on success; waiting for it to be set shows that
        // openApplication has finished.
        workspace.openApplication(entryPath, [&](const QString &error) { openError = error; });
        QTRY_VERIFY_WITH_TIMEOUT(openError.has_value(), windowTimeoutMs);
        QCOMPARE(*openError, QString());
        // A short pause gives any window started by mistake time to be mapped before counting.
        QTest::qWait(300);
        QCOMPARE(clientWindowCount(), windows);
        QCOMPARE(named(workspace, QStringLiteral("Vantrel Probe")).size(), 1);

        QVERIFY(workspace.hide(probe));
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).value(0).hidden, windowTimeoutMs);
        QVERIFY(workspace.unhide(probe));
        QTRY_VERIFY_WITH_TIMEOUT(!named(workspace, QStringLiteral("Vantrel Probe")).value(0, probe).hidden,
                                 windowTimeoutMs);

        QVERIFY(workspace.terminate(probe));
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).isEmpty(), windowTimeoutMs);
        // Once the application has terminated, hide refuses its stale entry.
        QVERIFY(!workspace.hide(probe));
    }

    void clientWithoutDesktopEntry()
    {
        X11Workspace workspace(X11Connection::shared(), DesktopEntries(QStringList()));
        QProcess client;
        client.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("plainprobe"),
                                                  QStringLiteral("no entry")});
        QVERIFY(client.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).size(), 1, windowTimeoutMs);
        const RunningApplication app = named(workspace, QStringLiteral("Xmessage")).constFirst();
        // With no entries to search, the client has neither a bundle identifier nor a path.
        QVERIFY(!app.bundleIdentifier);
        QVERIFY(!app.bundlePath);

        client.kill();
        QVERIFY(client.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).isEmpty(), windowTimeoutMs);
    }
};

VANTREL_TEST(X11WorkspaceTest)
#include "X11WorkspaceTest.moc"
