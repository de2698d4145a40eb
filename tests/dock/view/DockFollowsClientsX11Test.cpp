/*
 * Checks against a live X display that the dock's application icons track real clients as they
 * start and quit. Desktop entries go into two temporary folders, UXTerm is pinned, and an
 * X11Workspace, the app managers and a DockItemFeed run on a fake scheduler. The test then starts
 * twenty X11TestClient windows with chosen instance and class names and closes them in a different
 * order. After each step it waits for the workspace to list exactly the live applications,
 * advances fake time one second and compares the dock's icon names with the pinned app followed by
 * the workspace's running order.
 */
#include "DockViewFixture.h"

#include "dock/icons/AppIconView.h"
#include "dock/icons/DockViewServices.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemViewFactory.h"
#include "dock/view/DockView.h"
#include "items/AppIconCache.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "support/FakeScheduler.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "support/X11TestClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Real windows appear and vanish asynchronously, so each wait on the workspace allows up to ten
// seconds.
constexpr int windowTimeoutMs = 10'000;

void writeFile(const QString &path, const QByteArray &content)
{
    // A failed open records a failure and returns from this helper only; the calling test carries
    // on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// One plain client of the mix and the application the dock should show for it.
struct ClientSpec {
    // Instance and class names passed to X11TestClient for this client's window.
    QByteArray instance;
    QByteArray windowClass;
    bool withIcon;
    // The name the workspace, and then the dock, must report for this client.
    QString application;
};

} // namespace

// Real clients on the test's X display, the dock on fake time: whatever
// starts or quits, with or without a desktop entry or an icon, the dock's
// icons after the one-second refresh are the running applications.
class DockFollowsClientsX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every check needs real windows, so the class is skipped without a shared X connection.
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    void twentyPlainClientsComeAndGo()
    {
        // Entries in two folders, xterm's first, so the closest match has to
        // be looked for rather than taken from the order of the folders.
        QTemporaryDir first;
        QTemporaryDir second;
        // One 16 by 16 PNG serves as the Icon line of both xterm entries.
        const QString iconPath = first.filePath(QStringLiteral("icon.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(iconPath));
        const QByteArray icon = "Icon=" + iconPath.toUtf8() + "\n";
        writeFile(first.filePath("xterm.desktop"), "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\n" + icon);
        writeFile(second.filePath("uxterm.desktop"),
                  "[Desktop Entry]\nType=Application\nName=UXTerm\nExec=uxterm\n" + icon);
        // This entry names a StartupWMClass, and the mix expects the client of class ClockProbe to
        // show as Clock.
        writeFile(second.filePath("org.example.Clock.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Clock\nExec=clock\nStartupWMClass=ClockProbe\n");
        writeFile(second.filePath("eyes.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Eyes\nExec=eyes\nIcon=vantrel-no-such-icon\n");

        X11Workspace workspace(&X11Connection::shared()->clientList(), DesktopEntries({first.path(), second.path()}));
        TemporaryDefaults defaults;
        FakeScheduler scheduler;
        AppIconCache icons(workspace);
        QTemporaryDir home;
        IncludedAppsManager included(defaults, workspace, icons, home.path());
        ExcludedAppsManager excluded(defaults);
        FolderManager folders(defaults);
        DockSettingsWatcher settingsWatcher(defaults);
        // UXTerm is pinned before the feed exists, so it is the first icon even while no UXTerm
        // client runs.
        included.addIncludedApp(QStringLiteral("UXTerm"), QStringLiteral("uxterm"), second.filePath("uxterm.desktop"));

        // Not shown: the dock's own window would be one more client.
        const DockSources sources{workspace, included, excluded, icons, defaults};
        DockItemFeed items(sources, folders, settingsWatcher, &scheduler);
        DockView view(dockViewServicesOn(sources, folders, settingsWatcher, scheduler), &items);

        // XTerm appears twice, once with an icon and once without, so two live clients map to one
        // application.
        QList<ClientSpec> mix{
            {"xterm", "XTerm", false, QStringLiteral("XTerm")},
            {"xterm", "UXTerm", false, QStringLiteral("UXTerm")},
            {"xclock", "XClock", false, QStringLiteral("XClock")},
            {"xeyes", "XEyes", true, QStringLiteral("XEyes")},
            {"clockprobe", "ClockProbe", false, QStringLiteral("Clock")},
            {"eyes", "Eyes-Bin", true, QStringLiteral("Eyes")},
            {"xterm", "XTerm", true, QStringLiteral("XTerm")},
        };
        // Pads the mix to 20 with Plain clients: indexes 7 to 19 give i % 13 values 7 to 12 and
        // then 0 to 6, thirteen distinct names, and indexes 9, 12, 15 and 18 get an icon.
        for (int i = int(mix.size()); i < 20; ++i) {
            const QByteArray name = "Plain" + QByteArray::number(i % 13);
            mix.append({name.toLower(), name, i % 3 == 0, QString::fromLatin1(name)});
        }

        // A null entry marks a client not yet started or already closed.
        std::vector<std::unique_ptr<X11TestClient>> clients(mix.size());
        // A set, so the two XTerm clients count as one application.
        const auto expectedApplications = [&] {
            QSet<QString> names;
            for (qsizetype i = 0; i < mix.size(); ++i) {
                if (clients[size_t(i)])
                    names.insert(mix[i].application);
            }
            return names;
        };
        const auto runningNames = [&workspace] {
            QSet<QString> names;
            // An application without a localized name counts as an empty string.
            for (const RunningApplication &app : workspace.runningApplications())
                names.insert(app.localizedName.value_or(QString()));
            return names;
        };
        const auto check = [&](const QString &step) {
            // The workspace must agree before the dock is checked, so a delay in the X server is
            // not read as a dock mismatch.
            QTRY_COMPARE_WITH_TIMEOUT(runningNames(), expectedApplications(), windowTimeoutMs);
            // One fake second triggers the dock's refresh; delivering posted events lets its
            // result land before the icons are read.
            scheduler.advance(1s);
            QCoreApplication::sendPostedEvents();
            // The pinned UXTerm first, then the other running applications in the workspace's order.
            QStringList expected{QStringLiteral("UXTerm")};
            for (const RunningApplication &app : workspace.runningApplications()) {
                if (app.localizedName != QStringLiteral("UXTerm"))
                    expected << *app.localizedName;
            }
            QStringList shown;
            for (const AppIconView *icon : view.appList()->appIcons())
                shown << icon->appName();
            QVERIFY2(shown == expected, qPrintable(step + QStringLiteral(": ") + shown.join(QLatin1Char(','))));
            // The pinned UXTerm icon must be running exactly while its client is alive.
            QCOMPARE(view.appList()->appIcons().constFirst()->isRunning(),
                     expectedApplications().contains(QStringLiteral("UXTerm")));
        };

        for (qsizetype i = 0; i < mix.size(); ++i) {
            clients[size_t(i)] = std::make_unique<X11TestClient>(mix[i].instance, mix[i].windowClass, mix[i].withIcon);
            check(QStringLiteral("started %1").arg(QString::fromLatin1(mix[i].windowClass)));
            // Assertions inside the lambda only leave the lambda, so this check ends the test at
            // the first failing step.
            if (QTest::currentTestFailed())
                return;
        }
        // Closed in another order than started: every other one, then the rest.
        for (const int parity : {0, 1}) {
            for (qsizetype i = parity; i < mix.size(); i += 2) {
                clients[size_t(i)].reset();
                check(QStringLiteral("closed %1").arg(QString::fromLatin1(mix[i].windowClass)));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

VANTREL_TEST(DockFollowsClientsX11Test)
#include "DockFollowsClientsX11Test.moc"
