/*
 * Tests that the dock rests between inputs: once settled, the manager's dock windows and a
 * separate DockView keep no pending timer. Each kind of input only wakes the work that reads it,
 * and that work finishes within a second. DockAtRest shares one fixture clock and one settings
 * store between the view and the manager. It gives them two displays, Mail pinned and running and
 * Terminal running, then settles for five seconds before the test starts. The manager's content
 * and change signals come from the view's item model, so frame changes follow what the view
 * counts.
 */
#include "DockViewFixture.h"

#include "dock/icons/AppIconView.h"
#include "dock/model/DockShelf.h"
#include "dock/model/DockItemModel.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/DockApplications.h"
#include "items/DockBadge.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/system/NotificationCenter.h"
#include "support/CapturedOutput.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScreens.h"
#include "support/FakeWindowList.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A shelf whose files the test adds to, shared by every dock view.
class Shelf : public DockShelf {
public:
    // Holds a reference to the fixture's `shelf` list, so files appended later show in files().
    // The list must outlive every Shelf.
    explicit Shelf(const QList<QUrl> &files)
        : m_files(files)
    {
    }
    QList<QUrl> files() const override { return m_files; }

private:
    const QList<QUrl> &m_files;
};

// The window manager with its dock windows, and a dock view with pinned and
// running icons beside them, all on one fake clock and one set of stores.
struct DockAtRest {
    DockViewFixture fixture;
    FakeScreens screens;
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    NotificationCenter notifications;
    GlobalEventMonitor events { pointer, fixture.scheduler };
    QList<QUrl> shelf;
    // QPointer turns null when a shelf is deleted, so the grow case skips shelves that no longer
    // exist.
    QList<QPointer<DockShelf>> shelves;
    std::unique_ptr<AlwaysOnTopWindowManager> manager;
    std::unique_ptr<DockView> view;

    DockAtRest()
    {
        // The time display is turned off below, before the manager starts.
        accessibility.dockCanRun = false;
        // The clock keeps a tick of its own.
        fixture.defaults.setValue(Keys::customDockShowTime.key(), false);
        fixture.defaults.setValue(Keys::customDock.key(), true);
        fixture.pin(QStringLiteral("Mail"));
        fixture.run(QStringLiteral("Mail"));
        fixture.run(QStringLiteral("Terminal"));
        screens.list = { { QStringLiteral("one"), QRectF(0, 0, 1440, 900) },
            { QStringLiteral("two"), QRectF(1440, 0, 1920, 1080) } };

        DockViewServices services = fixture.services(true);
        // Badge lookups go through the fake accessibility object.
        services.badgeCount
            = [this](const QString &path) { return dockBadgeCount(path, DockBadgeServices { accessibility }); };
        services.badgeCountSettled
            = [this](const QString &path) { return dockBadgeCountSettled(path, DockBadgeServices { accessibility }); };
        // The fixture's own view, whose item model is the manager's content source.
        view = std::make_unique<DockView>(services, fixture.items(true));

        // The windows' layout counts this view's items.
        DockEnvironment environment { fixture.defaults, notifications, fixture.scheduler, screens,
            pointer, events, windowList, accessibility, [this] { return view->items().content(); }, true, 1000 };
        // Connecting with `context` ties the connections to that object, so Qt drops them when it
        // is destroyed. Only inserted and removed rows count as changed content.
        environment.watchContent = [this](QObject *context, const std::function<void()> &changed) {
            const DockItemModel &items = view->items();
            QObject::connect(&items, &QAbstractItemModel::rowsInserted, context, changed);
            QObject::connect(&items, &QAbstractItemModel::rowsRemoved, context, changed);
        };
        environment.items = fixture.items(true);
        environment.viewServices = services;
        environment.viewServices.mode = DockViewServices::Mode::Live;
        // Every shelf the manager creates is recorded, so the grow case can signal each one.
        environment.shelves = [this] {
            auto made = std::make_unique<Shelf>(shelf);
            shelves.append(made.get());
            return made;
        };
        manager = std::make_unique<AlwaysOnTopWindowManager>(environment);

        view->resize(1000, 66);
        view->show();
        // Five simulated seconds let start-up work finish before a test reads frames or timer
        // counts.
        settle();
    }

    ~DockAtRest()
    {
        // The manager is destroyed first, because the content getter and watchContent it was given
        // dereference `view`. Objects queued with deleteLater are then flushed so they are gone
        // before the members go.
        manager.reset();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A second of the program: queued work, then the ticks due.
    void second()
    {
        // Posted events run before and after the clock moves, so work queued by a tick finishes in
        // the same second.
        QCoreApplication::sendPostedEvents();
        fixture.scheduler.advance(1s);
        QCoreApplication::sendPostedEvents();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            second();
    }

    QList<QRectF> frames() const
    {
        QList<QRectF> result;
        for (const DockWindow *window : manager->dockWindows())
            result.append(window->frame());
        return result;
    }
    AppIconView *icon(const QString &name) const
    {
        for (AppIconView *icon : view->appList()->appIcons()) {
            if (icon->appName() == name)
                return icon;
        }
        return nullptr;
    }
    // Returns a default RunningApplication if no app has that name.
    RunningApplication running(const QString &name) const
    {
        for (const RunningApplication &app : fixture.workspace.apps) {
            if (app.localizedName == name)
                return app;
        }
        return {};
    }
};

} // namespace

class DockAtRestTest : public QObject {
    Q_OBJECT
private slots:
    // After the constructor's settle, two windows exist (one per display), both icons show, and
    // nothing is scheduled.
    void anIdleDockKeepsNoTimer()
    {
        DockAtRest dock;
        QCOMPARE(dock.manager->dockWindows().size(), 2);
        QVERIFY(dock.icon(QStringLiteral("Mail")) && dock.icon(QStringLiteral("Terminal")));
        QCOMPARE(dock.fixture.scheduler.pendingCount(), 0);
    }

    // Each input wakes the tick that reads it; its effect shows within a
    // second, and the dock is at rest again after.
    void everyInputWakesItsTick_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<bool>("frameMoves");

        // The dock windows' views and the fixture's view show one feed: it
        // reads the applications, and prints, once for all of them.
        const QStringList once { QStringLiteral("Apps updated!") };
        // Launching and quitting refresh the applications and print once for all views.
        QTest::newRow("app launched") << "launch" << once << true;
        QTest::newRow("app quit") << "quit" << once << true;
        // Frontmost and hidden changes only restyle icons, so frames stay put and nothing is
        // printed.
        QTest::newRow("frontmost changed") << "frontmost" << QStringList {} << false;
        QTest::newRow("app hidden") << "hide" << QStringList {} << false;
        QTest::newRow("pinned added") << "pin" << QStringList {} << true;
        QTest::newRow("excluded added") << "exclude" << QStringList { "Apps updated!" } << true;
        QTest::newRow("folder added") << "folder" << QStringList {} << true;
        QTest::newRow("a key changed") << "key" << QStringList {} << true;
        QTest::newRow("a display changed") << "display" << QStringList {} << true;
        QTest::newRow("main display changed") << "main" << QStringList {} << true;
        QTest::newRow("content grown") << "grow" << QStringList {} << true;
    }

    void everyInputWakesItsTick()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, printed);
        QFETCH(bool, frameMoves);

        DockAtRest dock;
        DockViewFixture &fixture = dock.fixture;
        // Full width makes the window width follow the main display, so changing the main display
        // moves the frames.
        if (input == QLatin1String("main")) {
            fixture.defaults.setValue(Keys::customDockFullWidth.key(), true);
            dock.settle();
        }
        const QList<QRectF> frames = dock.frames();
        CapturedOutput output;

        if (input == QLatin1String("launch")) {
            fixture.workspace.setApps(fixture.workspace.apps + QList { FakeWorkspace::app(QStringLiteral("Music")) });
        } else if (input == QLatin1String("quit")) {
            fixture.workspace.setApps({ fixture.workspace.apps.first() });
        } else if (input == QLatin1String("frontmost")) {
            fixture.workspace.setFrontmost(dock.running(QStringLiteral("Terminal")));
        } else if (input == QLatin1String("hide")) {
            QList<RunningApplication> apps = fixture.workspace.apps;
            apps.last().hidden = true;
            fixture.workspace.setApps(apps);
        } else if (input == QLatin1String("pin")) {
            fixture.pin(QStringLiteral("Notes"));
        } else if (input == QLatin1String("exclude")) {
            fixture.excluded.addExcludedApp(QStringLiteral("Terminal"));
        } else if (input == QLatin1String("folder")) {
            fixture.folders.setFolders({ Folder {
                QUuid::createUuid(), QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"), {} } });
        } else if (input == QLatin1String("key")) {
            fixture.defaults.setValue(Keys::customDockOffset.key(), 60.0);
        } else if (input == QLatin1String("display")) {
            dock.screens.list.first().frame = QRectF(0, 0, 1280, 800);
            dock.screens.changed();
        } else if (input == QLatin1String("main")) {
            dock.screens.mainIndex = 1;
            dock.screens.mainChanged();
        } else if (input == QLatin1String("grow")) {
            // The shelf is no part of the counted content: only the views grow.
            for (const char *file : { "/files/a.txt", "/files/b.txt" })
                dock.shelf.append(QUrl::fromLocalFile(QString::fromLatin1(file)));
            for (DockShelf *shelf : std::as_const(dock.shelves)) {
                if (shelf)
                    emit shelf->changed();
            }
        }
        dock.second();

        // Only the refresh lines are compared; other output is ignored.
        QCOMPARE(output.lines().filter(QStringLiteral("Apps updated!")), printed);
        // True when any frame differs from before the input; it must match the row's flag.
        QCOMPARE(dock.frames() != frames, frameMoves);
        if (input == QLatin1String("frontmost"))
            QVERIFY(dock.icon(QStringLiteral("Terminal"))->isFrontmost());
        if (input == QLatin1String("hide"))
            QVERIFY(dock.icon(QStringLiteral("Terminal"))->isDimmed());

        // After the effect, five more seconds must leave no timer pending.
        dock.settle();
        QCOMPARE(dock.fixture.scheduler.pendingCount(), 0);
    }

    // The first move comes 5 s after reserving turns on (nothing at 4.9 s). Turning reserving off
    // and settling must leave no timer behind.
    void reservedSpacePassesRunOnlyWhileSpaceIsReserved()
    {
        DockAtRest dock;
        const double height = ScreenCoordinates::primaryHeight();
        dock.windowList.windows = { FakeWindowList::normal(7, { 100, height - 200, 800, 300 }) };
        Setting<bool>(Keys::customDockReserveScreenSpace, dock.fixture.defaults).setValue(true);
        dock.fixture.scheduler.advance(4900ms);
        QVERIFY(dock.windowList.moves.isEmpty());
        dock.fixture.scheduler.advance(100ms);
        QVERIFY(!dock.windowList.moves.isEmpty());

        Setting<bool>(Keys::customDockReserveScreenSpace, dock.fixture.defaults).setValue(false);
        dock.settle();
        QCOMPARE(dock.fixture.scheduler.pendingCount(), 0);
    }
};

VANTREL_TEST(DockAtRestTest)
#include "DockAtRestTest.moc"
