#include "items/AppIconCache.h"
#include "items/DockApplications.h"
#include "items/ExcludedAppsManager.h"
#include "items/IncludedAppsManager.h"
#include "items/SettingsKeys.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A running application written as "Name@bundle.id" ("Name" alone: no bundle
// identifier; "@id": no name). A leading "~" makes it an accessory
// application, a leading "-" one without an icon.
RunningApplication runningApp(QString text)
{
    // The prefixes are checked in this order, so an accessory app without an icon is written
    // "~-Name@id". Written as "-~Name", the "~" would stay in the name.
    const bool accessory = text.startsWith(QLatin1Char('~'));
    if (accessory)
        text.remove(0, 1);
    const bool withoutIcon = text.startsWith(QLatin1Char('-'));
    if (withoutIcon)
        text.remove(0, 1);
    const QString name = text.section(QLatin1Char('@'), 0, 0);
    const QString bundleIdentifier = text.section(QLatin1Char('@'), 1);
    // Only apps with a bundle identifier get a "/run/Name" path. The expected lines show an app
    // without one as "Bare|-|-".
    RunningApplication app = FakeWorkspace::app(name, bundleIdentifier,
                                                bundleIdentifier.isEmpty() ? QString() : QStringLiteral("/run/") + name);
    if (accessory)
        app.activationPolicy = RunningApplication::ActivationPolicy::Accessory;
    // "@id" leaves an empty name. Resetting localizedName makes the app unnamed rather than named
    // "", and the list builders leave such apps out.
    if (name.isEmpty())
        app.localizedName.reset();
    if (withoutIcon)
        app.icon = QIcon();
    return app;
}

// A pinned entry "Name@bundle.id", its file path "/pinned/Name".
MyIncludedApps pinnedApp(const QString &text)
{
    // Each call makes a fresh QUuid, so two pins of the same app are distinct records; no icon
    // path is set.
    const QString name = text.section(QLatin1Char('@'), 0, 0);
    return MyIncludedApps{QUuid::createUuid(), name, text.section(QLatin1Char('@'), 1), QStringLiteral("/pinned/") + name,
                          std::nullopt};
}

// An item as "name|bundle identifier|file path", "-" for an absent text.
QString describe(const AppInfo &info)
{
    return info.name + QLatin1Char('|') + info.bundleIdentifier.value_or(QStringLiteral("-")) + QLatin1Char('|')
        + info.filePath.value_or(QStringLiteral("-"));
}

QStringList describe(const QList<AppInfo> &infos)
{
    QStringList lines;
    for (const AppInfo &info : infos)
        lines << describe(info);
    return lines;
}

struct DockFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    AppIconCache icons{workspace};
    QTemporaryDir home;
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    ExcludedAppsManager excluded{defaults};

    // Running apps enter the fake workspace in the given order, which is the order the dock is
    // expected to keep. Pinned texts become the included list. Hidden texts give only a name to
    // each excluded record.
    DockFixture(const QStringList &running, const QStringList &pinned, const QStringList &hidden)
    {
        for (const QString &text : running)
            workspace.apps << runningApp(text);
        QList<MyIncludedApps> entries;
        for (const QString &text : pinned)
            entries << pinnedApp(text);
        included.setIncludedApps(entries);
        QList<MyApp> records;
        for (const QString &name : hidden)
            records << MyApp{QUuid::createUuid(), name};
        excluded.setExcludedApps(records);
    }

    // Called anew for each query, bundling the fixture's five services, so settings written after
    // construction are part of what the query sees.
    DockSources sources() { return DockSources{workspace, included, excluded, icons, defaults}; }
};

} // namespace

class DockApplicationsTest : public QObject {
    Q_OBJECT
private slots:
    // afterOpen and onlyPinned feed the two settings written in appsToShowInDock; expected holds
    // describe lines in dock order.
    void appsToShowInDock_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("afterOpen");
        QTest::addColumn<bool>("onlyPinned");
        QTest::addColumn<QStringList>("expected");

        const QStringList none;
        // By default pins come first, then running apps in workspace order, unsorted (Zed stays
        // before Alpha).
        QTest::newRow("pinned first, workspace order kept")
            << QStringList{"Zed@org.zed", "Alpha@org.alpha"} << QStringList{"Notes@org.notes"} << none << false << false
            << QStringList{"Notes|org.notes|/pinned/Notes", "Zed|org.zed|/run/Zed", "Alpha|org.alpha|/run/Alpha"};
        QTest::newRow("pinned after open apps")
            << QStringList{"Zed@org.zed", "Alpha@org.alpha"} << QStringList{"Notes@org.notes"} << none << true << false
            << QStringList{"Zed|org.zed|/run/Zed", "Alpha|org.alpha|/run/Alpha", "Notes|org.notes|/pinned/Notes"};
        // With onlyPinned, running apps that are not pinned disappear, whatever afterOpen says.
        QTest::newRow("only pinned wins over after open")
            << QStringList{"Zed@org.zed"} << QStringList{"Notes@org.notes"} << none << true << true
            << QStringList{"Notes|org.notes|/pinned/Notes"};
        // A pin that matches a running app is filled from the running app (path /run/Beta) and
        // keeps the pin's place. Beta is not repeated among the running apps.
        QTest::newRow("pinned running app shown once at its pinned place")
            << QStringList{"Alpha@org.alpha", "Beta@org.beta", "Gamma@org.gamma"} << QStringList{"Beta@org.beta"} << none
            << false << false
            << QStringList{"Beta|org.beta|/run/Beta", "Alpha|org.alpha|/run/Alpha", "Gamma|org.gamma|/run/Gamma"};
        // With pins after open apps, the claimed Beta appears once, at the end, and not also among
        // the open apps.
        QTest::newRow("claimed app not repeated when pinned come after")
            << QStringList{"Alpha@org.alpha", "Beta@org.beta"} << QStringList{"Beta@org.beta"} << none << true << false
            << QStringList{"Alpha|org.alpha|/run/Alpha", "Beta|org.beta|/run/Beta"};
        // The bundle identifier matches although the names differ, and the running name "Code"
        // replaces the pin's "My Editor".
        QTest::newRow("bundle identifier match takes the running name")
            << QStringList{"Code@org.code"} << QStringList{"My Editor@org.code"} << none << false << false
            << QStringList{"Code|org.code|/run/Code"};
        QTest::newRow("first element matching by name or bundle is claimed")
            << QStringList{"Xeno@org.shared", "Yak@org.yak"} << QStringList{"Yak@org.shared"} << none << false << false
            << QStringList{"Xeno|org.shared|/run/Xeno", "Yak|org.yak|/run/Yak"};
        // The first pin claims the running Alpha. The second pin, with the same bundle, finds
        // nothing left and keeps its own name and /pinned path.
        QTest::newRow("second pin of one app built from its record")
            << QStringList{"Alpha@org.alpha"} << QStringList{"Alpha@org.alpha", "Alpha Two@org.alpha"} << none << false
            << false << QStringList{"Alpha|org.alpha|/run/Alpha", "Alpha Two|org.alpha|/pinned/Alpha Two"};
        // Hiding the name "Alpha" removes both the pin and the running app.
        QTest::newRow("hidden app left out even when pinned")
            << QStringList{"Alpha@org.alpha", "Beta@org.beta"} << QStringList{"Alpha@org.alpha"} << QStringList{"Alpha"}
            << false << false << QStringList{"Beta|org.beta|/run/Beta"};
        // Apps with the accessory policy are dropped, except the one with the com.apple.finder
        // identifier.
        QTest::newRow("accessory apps left out except Finder")
            << QStringList{"~Finder@com.apple.finder", "~Helper@org.helper", "Alpha@org.alpha"} << none << none << false
            << false << QStringList{"Finder|com.apple.finder|/run/Finder", "Alpha|org.alpha|/run/Alpha"};
        // "@org.ghost" has no name and is dropped. "-Plain" has no icon and is kept. "Bare" has
        // neither bundle nor path and is still kept.
        QTest::newRow("unnamed left out, iconless kept, no bundle kept")
            << QStringList{"@org.ghost", "-Plain@org.plain", "Bare"} << none << none << false << false
            << QStringList{"Plain|org.plain|/run/Plain", "Bare|-|-"};
        QTest::newRow("pinned entry without bundle match by name")
            << QStringList{"Bare"} << QStringList{"Bare@org.bare"} << none << false << false << QStringList{"Bare|-|-"};
    }

    void appsToShowInDock()
    {
        QFETCH(QStringList, running);
        QFETCH(QStringList, pinned);
        QFETCH(QStringList, hidden);
        QFETCH(bool, afterOpen);
        QFETCH(bool, onlyPinned);
        QFETCH(QStringList, expected);

        DockFixture fixture(running, pinned, hidden);
        // The settings are written into the fixture's temporary defaults, which reach
        // appsToShowInDock through sources().
        Setting(Keys::customDockShowPersistentAppsAfterOpen, fixture.defaults).setValue(afterOpen);
        Setting(Keys::customDockOnlyShowPersistentApps, fixture.defaults).setValue(onlyPinned);
        QCOMPARE(describe(::appsToShowInDock(fixture.sources())), expected);
        // Left without their icons, the items are the same, in the same order.
        QCOMPARE(describe(::appsToShowInDock(fixture.sources(), DockItemIcons::LeftOut)), expected);
    }

    void runningAppInfos_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("regular apps in workspace order")
            << QStringList{"Zed@org.zed", "Alpha@org.alpha"} << QStringList()
            << QStringList{"Zed|org.zed|/run/Zed", "Alpha|org.alpha|/run/Alpha"};
        QTest::newRow("accessory apps left out except Finder")
            << QStringList{"~Finder@com.apple.finder", "~Helper@org.helper", "Alpha@org.alpha"} << QStringList()
            << QStringList{"Finder|com.apple.finder|/run/Finder", "Alpha|org.alpha|/run/Alpha"};
        QTest::newRow("iconless kept, unnamed and hidden left out")
            << QStringList{"-Plain@org.plain", "@org.ghost", "Secret@org.secret", "Bare"} << QStringList{"Secret"}
            << QStringList{"Plain|org.plain|/run/Plain", "Bare|-|-"};
    }

    void runningAppInfos()
    {
        QFETCH(QStringList, running);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, expected);

        // No pins at construction; the one pin is added right after.
        DockFixture fixture(running, {}, hidden);
        // Pinned entries do not take anything out of this list.
        fixture.included.setIncludedApps({pinnedApp(QStringLiteral("Alpha@org.alpha"))});
        // In the first two rows Alpha keeps its /run path and its place in workspace order despite
        // the pin.
        QCOMPARE(describe(::runningAppInfos(fixture.sources())), expected);
    }

    void iconsStayTheSameObjects()
    {
        // Plain is running without an icon; Alpha is both pinned and running.
        DockFixture fixture({"-Plain@org.plain", "Alpha@org.alpha"}, {"Alpha@org.alpha"}, {});
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // A 4×4 red PNG saved in the temporary home becomes the pin's own icon file.
        const QString iconFile = fixture.home.filePath(QStringLiteral("alpha.png"));
        QVERIFY(image.save(iconFile));
        // The stored pin is copied, given the icon path and written back; setIncludedApps takes
        // the whole list.
        MyIncludedApps alpha = fixture.included.includedApps().constFirst();
        alpha.iconPath = iconFile;
        fixture.included.setIncludedApps({alpha});

        // first[0] is the pinned Alpha in its pinned place; first[1] is the running Plain.
        const QList<AppInfo> first = ::appsToShowInDock(fixture.sources());
        QCOMPARE(first.size(), 2);
        // The pinned entry's own icon, not the running application's.
        QCOMPARE(first[0].icon.cacheKey(), fixture.icons.iconForPath(alpha).cacheKey());
        // workspace.apps[1] is the running Alpha, because Plain was added at index 0.
        QVERIFY(first[0].icon.cacheKey() != fixture.workspace.apps[1].icon.cacheKey());
        // Without an icon of its own: the icon theme's picture of a program.
        QCOMPARE(first[1].icon.name(), QStringLiteral("application-x-executable"));
        // The fallback must actually render at 16×16, not only carry the theme name.
        QVERIFY(!first[1].icon.pixmap(16, 16).isNull());
        // Equal items across refreshes, so the dock does not rebuild its rows.
        QCOMPARE(::appsToShowInDock(fixture.sources()), first);
        // Left out, the pinned entry's icon is not made; a running one's is kept as it comes.
        const QList<AppInfo> bare = ::appsToShowInDock(fixture.sources(), DockItemIcons::LeftOut);
        // The pinned Alpha's icon is null when icons are left out; Plain's fallback keeps the
        // cacheKey it had in the full call.
        QVERIFY(bare[0].icon.isNull());
        QCOMPARE(bare[1].icon.cacheKey(), first[1].icon.cacheKey());
    }

    // Name lookup is exact and case-sensitive. The first of equal names wins, bundle identifiers
    // are ignored, and an empty name matches no unnamed app.
    void runningAppMatchingAppInfo_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("exact name") << QStringList{"Alpha@org.a", "Beta@org.b"} << "Beta" << "org.b";
        QTest::newRow("first of two") << QStringList{"Beta@org.one", "Beta@org.two"} << "Beta" << "org.one";
        QTest::newRow("other case") << QStringList{"Beta@org.b"} << "beta" << "";
        QTest::newRow("bundle identifier not looked at") << QStringList{"Alpha@org.beta"} << "org.beta" << "";
        QTest::newRow("unnamed passed over") << QStringList{"@org.x", "Beta@org.b"} << "" << "";
    }

    void runningAppMatchingAppInfo()
    {
        QFETCH(QStringList, running);
        QFETCH(QString, name);
        QFETCH(QString, expected);

        QList<RunningApplication> apps;
        for (const QString &text : running)
            apps << runningApp(text);
        // Only the name is set; the other AppInfo fields are empty.
        const auto match = ::runningAppMatchingAppInfo(apps, AppInfo{name, {}, {}, {}});
        // No match and a match without a bundle both print as "", so these rows rely on every
        // matched app having a bundle.
        QCOMPARE(match ? match->bundleIdentifier.value_or(QString()) : QString(), expected);
    }
};

VANTREL_TEST(DockApplicationsTest)
#include "DockApplicationsTest.moc"
