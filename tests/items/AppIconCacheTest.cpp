/*
 * Tests how AppIconCache picks an icon for a dock entry, with FakeWorkspace's fileIcons map
 * supplying the icons the system gives to paths. The order checked is the entry's own icon file if
 * it loads, then the workspace icon for the entry's path, cached under the bundle identifier, then
 * a theme icon for websites and Launchpad, and last the application's window icon, which is not
 * cached. Icons are compared by cacheKey, so a cached lookup must return the very same QIcon each
 * time.
 */
#include "items/AppIconCache.h"
#include "support/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class AppIconCacheTest : public QObject {
    Q_OBJECT
private slots:
    void lookupOrder()
    {
        FakeWorkspace workspace;
        QTemporaryDir dir;
        // A 4x4 green icon registered for the directory's path, which the workspace returns for
        // the entry's file path.
        QPixmap bundlePixmap(4, 4);
        bundlePixmap.fill(Qt::green);
        const QIcon bundleIcon(bundlePixmap);
        workspace.fileIcons.insert(dir.path(), bundleIcon);
        AppIconCache cache(workspace);

        const QString iconFile = dir.filePath(QStringLiteral("custom.png"));
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(iconFile));

        // The entry's path is the directory, so both a custom icon file and a workspace icon are
        // available, and the custom red file must win.
        MyIncludedApps entry{QUuid::createUuid(), QStringLiteral("A"), QStringLiteral("org.a"), dir.path(), iconFile};
        const QIcon custom = cache.iconForPath(entry);
        // A second lookup must return the same cached object, compared by cacheKey.
        QCOMPARE(cache.iconForPath(entry).cacheKey(), custom.cacheKey());
        QCOMPARE(custom.pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));

        // A deleted custom icon falls back to the bundle's icon, cached by bundle id.
        QFile::remove(iconFile);
        // Once the file is gone, the workspace icon for the path comes back and is stored under
        // org.a.
        QCOMPARE(cache.iconForPath(entry).cacheKey(), bundleIcon.cacheKey());
        QVERIFY(cache.contains(QStringLiteral("org.a")));

        // Entries sharing a bundle id share its icon even without a file path.
        const MyIncludedApps twin{QUuid::createUuid(), QStringLiteral("B"), QStringLiteral("org.a"), QStringLiteral("/none"), {}};
        // The path /none has no workspace icon, so the twin can only get this icon through the
        // cache entry for org.a.
        QCOMPARE(cache.iconForPath(twin).cacheKey(), bundleIcon.cacheKey());

        // Nothing found: the program's own icon, not cached.
        QGuiApplication::setWindowIcon(QIcon(bundlePixmap));
        const MyIncludedApps spacer{QUuid::createUuid(), QStringLiteral("Spacer"), QStringLiteral("Unknown"),
                                    QStringLiteral("Unknown"), {}};
        // Unknown has no icon file, no workspace icon and no theme placeholder, so the window icon
        // set just above is returned.
        QCOMPARE(cache.iconForPath(spacer).cacheKey(), QGuiApplication::windowIcon().cacheKey());
        QVERIFY(!cache.contains(QStringLiteral("Unknown")));
    }

    // Entries with nothing to take an icon from show the icon theme's
    // picture of what they are, so a website, the Launchpad item and the
    // program itself are told apart.
    void placeholdersShowWhatTheyStandFor_data()
    {
        QTest::addColumn<QString>("bundleIdentifier");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QStringList>("themeNames");
        QTest::newRow("website") << "website" << "https://example.org" << QStringList{"web-browser", "applications-internet"};
        QTest::newRow("Launchpad") << "com.apple.launchpad.launcher" << "/System/Applications/Launchpad.app"
                                   << QStringList{"view-app-grid", "start-here"};
        // An empty list of names marks a row that must fall back to the window icon.
        QTest::newRow("an application gone") << "org.gone" << "/none/gone.desktop" << QStringList();
    }

    void placeholdersShowWhatTheyStandFor()
    {
        QFETCH(QString, bundleIdentifier);
        QFETCH(QString, filePath);
        QFETCH(QStringList, themeNames);
        FakeWorkspace workspace;
        AppIconCache cache(workspace);
        QPixmap own(4, 4);
        own.fill(Qt::blue);
        // The window icon is set in every row, so the fallback row compares against a known icon.
        QGuiApplication::setWindowIcon(QIcon(own));
        const MyIncludedApps entry{QUuid::createUuid(), QStringLiteral("Item"), bundleIdentifier, filePath, {}};
        const QIcon icon = cache.iconForPath(entry);
        if (themeNames.isEmpty()) {
            QCOMPARE(icon.cacheKey(), QGuiApplication::windowIcon().cacheKey());
            return;
        }
        // The icon's theme name must be one of the row's names; on failure the message shows the
        // name that was actually chosen.
        QVERIFY2(themeNames.contains(icon.name()), qPrintable(icon.name()));
        // A non-null pixmap at 32x32 shows that the theme really supplies a picture under that
        // name.
        QVERIFY(!icon.pixmap(32, 32).isNull());
        // One object on every call, so the dock's items stay equal.
        QCOMPARE(cache.iconForPath(entry).cacheKey(), icon.cacheKey());
    }

    void unreadableIconFileFallsThrough()
    {
        FakeWorkspace workspace;
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.png"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an image");
        file.close();
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::yellow);
        workspace.fileIcons.insert(dir.path(), QIcon(pixmap));
        AppIconCache cache(workspace);
        // The bundle identifier website would otherwise get a theme placeholder, yet the workspace
        // icon still wins once the file fails to load.
        const MyIncludedApps entry{QUuid::createUuid(), QStringLiteral("A"), QStringLiteral("website"), dir.path(), bad};
        QCOMPARE(cache.iconForPath(entry).cacheKey(), workspace.fileIcons.value(dir.path()).cacheKey());
        // The path of the unreadable file is never stored as a cache key.
        QVERIFY(!cache.contains(bad));
    }
};

VANTREL_TEST(AppIconCacheTest)
#include "AppIconCacheTest.moc"
