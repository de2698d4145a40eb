/*
 * Exercises the stores for folders, excluded apps and pinned apps, and the helpers that reorder a
 * list by offsets and find a running app by name. Most tests change a store built over a throwaway
 * settings database. They then build a second store on the same database to show that each change
 * was saved and reads back equal. CapturedOutput records printed lines only from its creation on,
 * so the wording of messages is checked exactly. The pinned-app tests share PinnedFixture, whose
 * members are built in the order the manager needs them.
 */
#include "items/AppIconCache.h"
#include "items/ExcludedAppsManager.h"
#include "items/FolderManager.h"
#include "items/IncludedAppsManager.h"
#include "items/MoveOffsets.h"
#include "items/RunningAppLookup.h"
#include "support/CapturedOutput.h"
#include "support/FakeWorkspace.h"
#include "support/PngBytes.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the raw value under key as JSON text and returns its top-level array; bytes that are not
// JSON give a null document whose array is empty.
QJsonArray storedArray(const UserDefaults &defaults, const QString &key)
{
    return QJsonDocument::fromJson(defaults.value(key).toByteArray()).array();
}

// The pinned-items store of a fresh database, workspace and home folder.
struct PinnedFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    AppIconCache cache{workspace};
    QTemporaryDir home;
    // Members are constructed in declaration order, so the cache follows the workspace and the
    // manager comes last; moving the manager up would hand it objects not yet constructed.
    IncludedAppsManager manager{defaults, workspace, cache, home.path()};
};

} // namespace

class ItemStoresTest : public QObject {
    Q_OBJECT
private slots:
    void folderDuplicateCheckIsExactPath()
    {
        TemporaryDefaults defaults;
        FolderManager folders(defaults);
        // Counts changes that went ahead; the rejected duplicate must not emit, which is why three
        // successful adds give a count of 3.
        QSignalSpy before(&folders, &ItemStore::aboutToChange);
        QVERIFY(folders.addFolder(QStringLiteral("Work"), QStringLiteral("/home/u/Work"), QStringLiteral("Blue")));
        // Created after the first add, so the one expected line comes from the rejected duplicate
        // alone.
        CapturedOutput output;
        QVERIFY(!folders.addFolder(QStringLiteral("Again"), QStringLiteral("/home/u/Work"), QStringLiteral("Red")));
        // Paths are compared exactly: a trailing slash or a different letter case makes a new
        // folder, so both of these adds succeed.
        QVERIFY(folders.addFolder(QStringLiteral("Slash"), QStringLiteral("/home/u/Work/"), QStringLiteral("Red")));
        QVERIFY(folders.addFolder(QStringLiteral("Case"), QStringLiteral("/home/u/work"), QStringLiteral("Red"), QStringLiteral("star")));
        QCOMPARE(output.lines(), QStringList{QStringLiteral("Again is already added.")});
        QCOMPARE(folders.folders().size(), 3);
        QCOMPARE(before.count(), 3);

        // A second manager on the same database reads back what was saved, including the optional
        // icon given only to the last folder.
        FolderManager reloaded(defaults);
        QCOMPARE(reloaded.folders(), folders.folders());
        QCOMPARE(reloaded.folders().last().icon, std::optional<QString>(QStringLiteral("star")));

        // Removal is saved at once: a new manager on the same database sees 2 of the 3 folders.
        reloaded.removeFolder(reloaded.folders().first().id);
        QCOMPARE(FolderManager(defaults).folders().size(), 2);
    }

    void undecodableListLoadsEmptyAndIsKeptBeforeTheNextSave()
    {
        TemporaryDefaults defaults;
        // A JSON array that the pinned-app store does not accept as its entries; it must load as
        // an empty list yet survive byte for byte.
        const QByteArray broken(R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Mail","bundleIdentifier":"b"}])");
        defaults.setValue(QStringLiteral("includedApps"), broken);
        FakeWorkspace workspace;
        AppIconCache cache(workspace);
        QTemporaryDir home;
        IncludedAppsManager manager(defaults, workspace, cache, home.path());
        QVERIFY(manager.includedApps().isEmpty());
        // Loading alone writes nothing, so the unreadable bytes stay under their key.
        QCOMPARE(defaults.value(QStringLiteral("includedApps")).toByteArray(), broken);

        CapturedOutput output;
        // The first save moves the unreadable value to the key with ".unreadable" appended, prints
        // one line, and writes the current empty list as "[]".
        manager.saveIncludedApps();
        QCOMPARE(output.lines().size(), 1);
        QCOMPARE(defaults.value(QStringLiteral("includedApps.unreadable")).toByteArray(), broken);
        QCOMPARE(defaults.value(QStringLiteral("includedApps")).toByteArray(), QByteArray("[]"));

        // Text where data belongs is also unreadable, and also kept.
        defaults.setValue(QStringLiteral("excludedApps"), QStringLiteral("Music"));
        // A string stored where bytes are expected counts as unreadable too: the list loads empty,
        // and the first change keeps the string under excludedApps.unreadable.
        ExcludedAppsManager excluded(defaults);
        QVERIFY(excluded.excludedApps().isEmpty());
        excluded.addExcludedApp(QStringLiteral("Music"));
        QCOMPARE(defaults.value(QStringLiteral("excludedApps.unreadable")).toString(), QStringLiteral("Music"));
    }

    // Someone edits the settings file while the program runs.
    void listsFollowTheFileAndKeepWhatTheyCannotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // A real settings file rather than TemporaryDefaults, so the file can be rewritten behind
        // the store's back.
        UserDefaults defaults(path);
        FolderManager folders(defaults);
        folders.addFolder(QStringLiteral("Work"), QStringLiteral("/home/u/Work"), QStringLiteral("Blue"));
        // Writes the store's data to disk so read() sees it.
        defaults.sync();
        // Replaces the whole file content; a failing QVERIFY only returns from the lambda, but the
        // test is still marked failed.
        const auto rewrite = [&](const QByteArray &content) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        };
        const auto read = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray content = read();

        QSignalSpy changed(&folders, &ItemStore::changed);
        // Every "Work" becomes "Games", in the name and the path alike; the store has to notice
        // the change on disk and emit changed by itself.
        rewrite(QByteArray(content).replace("Work", "Games"));
        // QTRY_COMPARE keeps the event loop running until the count is reached or the default
        // timeout ends, since the file change is seen asynchronously.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(folders.folders().first().name, QStringLiteral("Games"));

        // Valid JSON that is no list of folders, so the reload gives an empty list while the value
        // itself is kept.
        const QByteArray garbage = R"([{"id":1}, 2])";
        rewrite("[General]\nfolders=" + garbage + "\n");
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(folders.folders().isEmpty());

        CapturedOutput output;
        folders.addFolder(QStringLiteral("Work"), QStringLiteral("/home/u/Work"), QStringLiteral("Blue"));
        defaults.sync();
        // The next save keeps the unreadable value under folders.unreadable in the file, next to
        // the new list.
        QVERIFY(read().contains("\nfolders.unreadable=" + garbage + "\n"));
        QCOMPARE(folders.folders().size(), 1);
    }

    void excludedAppsAllowDuplicatesAndRemoveById()
    {
        TemporaryDefaults defaults;
        ExcludedAppsManager excluded(defaults);
        excluded.addExcludedApp(QStringLiteral("Music"));
        // Adding the same name twice makes two entries with different ids rather than being
        // refused.
        excluded.addExcludedApp(QStringLiteral("Music"));
        QCOMPARE(excluded.excludedApps().size(), 2);
        QVERIFY(excluded.excludedApps().at(0).id != excluded.excludedApps().at(1).id);
        QVERIFY(excluded.isExcluded(QStringLiteral("Music")));
        // Matching by name is case-sensitive.
        QVERIFY(!excluded.isExcluded(QStringLiteral("music")));
        // Removal goes by id, so only the first of the two same-named entries goes.
        excluded.removeExcludedApp(excluded.excludedApps().first().id);
        QCOMPARE(ExcludedAppsManager(defaults).excludedApps().size(), 1);
    }

    // An entry is a spacer when it was made as one, whatever it is called,
    // and stays what it was made as through renames and reloads.
    void kindIsSetWhereTheEntryIsMade_data()
    {
        // made says how the entry is created: "spacer" by addSpacer, "running Spacer" by adding
        // the name of a running app, anything else by adding a name while nothing runs.
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("renamedTo");
        QTest::addColumn<bool>("spacer");
        QTest::newRow("spacer") << "spacer" << "" << true;
        QTest::newRow("spacer renamed") << "spacer" << "Gap" << true;
        QTest::newRow("running app named Spacer kept in the dock") << "running Spacer" << "" << false;
        QTest::newRow("app named Spacer, nothing running") << "Spacer" << "" << false;
        QTest::newRow("app renamed Spacer") << "Mail" << "Spacer" << false;
    }

    void kindIsSetWhereTheEntryIsMade()
    {
        QFETCH(QString, made);
        QFETCH(QString, renamedTo);
        QFETCH(bool, spacer);

        PinnedFixture f;
        // Each branch builds the one entry a row describes; a rename below goes through
        // updateIncludedApp, which has to carry the kind over to the replacing entry.
        if (made == QLatin1String("spacer")) {
            f.manager.addSpacer();
        } else if (made == QLatin1String("running Spacer")) {
            f.workspace.apps = {FakeWorkspace::app(
                QStringLiteral("Spacer"), QStringLiteral("org.spacer"), QStringLiteral("/apps/spacer.desktop"))};
            f.manager.addIncludedApp(QStringLiteral("Spacer"));
        } else {
            f.manager.addIncludedApp(made);
        }
        QCOMPARE(f.manager.includedApps().size(), 1);
        if (!renamedTo.isEmpty())
            f.manager.updateIncludedApp(f.manager.includedApps().first(), renamedTo);

        QCOMPARE(f.manager.includedApps().first().isSpacer(), spacer);
        // A second manager on the same data must decode the kind as saved, so this equality covers
        // the kind through a reload.
        const IncludedAppsManager reloaded(f.defaults, f.workspace, f.cache, f.home.path());
        QCOMPARE(reloaded.includedApps(), f.manager.includedApps());
    }

    void addIncludedAppCases_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("bundleIdentifier");
        QTest::addColumn<std::optional<QString>>("filePath");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("storedBundle");
        QTest::addColumn<QString>("storedPath");

        using S = std::optional<QString>;
        // none is std::nullopt, unlike S(QString()), which is given but empty: the first row
        // passes an empty path and gets it stored as empty.
        const S none;
        QTest::newRow("both given") << "Safari" << S(QStringLiteral("org.safari")) << S(QString()) << 1 << "org.safari" << "";
        // With nothing running under that name and no id or path given, both fields are stored as
        // "Unknown".
        QTest::newRow("spacer, nothing running") << "Spacer" << none << none << 1 << "Unknown" << "Unknown";
        // A running app with that name takes precedence: its id and path replace the given id.
        QTest::newRow("running app wins over a given id") << "Notes" << S(QStringLiteral("given.id")) << none << 1 << "org.notes" << "/apps/notes.desktop";
        // Helper comes first in the running list and its id org.term.helper contains "term", so it
        // is chosen over the app actually named term.
        QTest::newRow("earlier app whose id contains the name") << "term" << none << none << 1 << "org.term.helper" << "/apps/helper.desktop";
        // A running app with no file path is refused: nothing is added.
        QTest::newRow("running app without a path") << "Bare" << none << none << 0 << "" << "";
    }

    void addIncludedAppCases()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, bundleIdentifier);
        QFETCH(std::optional<QString>, filePath);
        QFETCH(int, added);
        QFETCH(QString, storedBundle);
        QFETCH(QString, storedPath);

        PinnedFixture f;
        // Order matters: Helper must precede term for the row about an earlier app.
        f.workspace.apps = {
            FakeWorkspace::app(QStringLiteral("Helper"), QStringLiteral("org.term.helper"), QStringLiteral("/apps/helper.desktop")),
            FakeWorkspace::app(QStringLiteral("term"), QStringLiteral("org.term"), QStringLiteral("/apps/term.desktop")),
            FakeWorkspace::app(QStringLiteral("Notes"), QStringLiteral("org.notes"), QStringLiteral("/apps/notes.desktop")),
            FakeWorkspace::app(QStringLiteral("Bare")),
        };
        f.manager.addIncludedApp(name, bundleIdentifier, filePath);
        QCOMPARE(f.manager.includedApps().size(), added);
        if (added) {
            const MyIncludedApps &entry = f.manager.includedApps().first();
            QCOMPARE(entry.name, name);
            QCOMPARE(entry.bundleIdentifier, storedBundle);
            QCOMPARE(entry.filePath, storedPath);
            // No icon bytes were passed, so no icon file is written and iconPath stays empty.
            QVERIFY(!entry.iconPath);
            // The add is saved immediately as a one-element JSON array.
            QCOMPARE(storedArray(f.defaults, QStringLiteral("includedApps")).size(), 1);
        }
    }

    void iconFileStaysInsideTheIconFolder()
    {
        PinnedFixture f;
        const QByteArray png("\x89PNG fake");
        // Worked example: the name "Website: News/Today" gives the file "Website: News_Today.png"
        // under home/.vantrel/icons; the slash becomes an underscore so the file cannot land in a
        // subfolder, while the colon is kept.
        f.manager.addIncludedApp(QStringLiteral("Website: News/Today"), QStringLiteral("website"),
                                 QStringLiteral("https://example.org"), png);
        const MyIncludedApps entry = f.manager.includedApps().first();
        const QString expected = f.home.filePath(QStringLiteral(".vantrel/icons/Website: News_Today.png"));
        QCOMPARE(entry.iconPath, std::optional<QString>(expected));
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are written exactly as given; they need not be a valid image.
        QCOMPARE(file.readAll(), png);
    }

    void iconFailureStillAddsTheEntry()
    {
        PinnedFixture f;
        // A file where the folder should be.
        QFile blocker(f.home.filePath(QStringLiteral(".vantrel")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CapturedOutput output;
        f.manager.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("org.mail"), QStringLiteral("/m"), QByteArray("x"));
        // Failing to make the folder prints one line and leaves iconPath empty, but the entry is
        // still added.
        QCOMPARE(f.manager.includedApps().size(), 1);
        QVERIFY(!f.manager.includedApps().first().iconPath);
        QCOMPARE(output.lines().size(), 1);
        QVERIFY(output.lines().first().startsWith(QStringLiteral("Failed to create Vantrel icons directory: ")));
    }

    void updateKeepsPlaceAndDropsStaleIcons()
    {
        PinnedFixture f;
        // A's icon bytes are not an image; later a real picture is written over A's icon file.
        f.manager.addIncludedApp(QStringLiteral("A"), QStringLiteral("org.a"), QStringLiteral("/a"), QByteArray("old"));
        f.manager.addIncludedApp(QStringLiteral("B"), QStringLiteral("org.b"), QStringLiteral("/b"));
        f.manager.addIncludedApp(QStringLiteral("C"), QStringLiteral("org.c"), QStringLiteral("/c"));
        const MyIncludedApps b = f.manager.includedApps().at(1);

        QSignalSpy changed(&f.manager, &ItemStore::changed);
        // The update replaces B in place: two changed signals, the same position, bundle
        // identifier and path, a new id, and the new name saved at index 1.
        f.manager.updateIncludedApp(b, QStringLiteral("Bee"));
        QCOMPARE(changed.count(), 2);
        const MyIncludedApps updated = f.manager.includedApps().at(1);
        QCOMPARE(updated.name, QStringLiteral("Bee"));
        QCOMPARE(updated.bundleIdentifier, QStringLiteral("org.b"));
        QCOMPARE(updated.filePath, QStringLiteral("/b"));
        QVERIFY(updated.id != b.id);
        QCOMPARE(storedArray(f.defaults, QStringLiteral("includedApps")).at(1).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Bee"));

        // A replaced icon at the same path is read afresh.
        const MyIncludedApps a = f.manager.includedApps().first();
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        // Overwrites A's icon file directly with a red picture, so the next lookup reads red and
        // caches it under that path.
        red.save(*a.iconPath, "PNG");
        const QIcon before = f.cache.iconForPath(a);
        QVERIFY(f.cache.contains(*a.iconPath));
        // Updating with new icon bytes rewrites the same file and evicts the cached icon for that
        // path, so the next lookup reads blue and yields a different QIcon.
        f.manager.updateIncludedApp(a, QStringLiteral("A"), pngBytes(Qt::blue));
        QVERIFY(!f.cache.contains(*a.iconPath));
        const QIcon after = f.cache.iconForPath(f.manager.includedApps().first());
        QCOMPARE(after.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
        QVERIFY(before.cacheKey() != after.cacheKey());

        CapturedOutput output;
        // b still holds its old id, which the earlier update replaced, so no entry matches: a
        // warning is printed and the list is unchanged.
        f.manager.updateIncludedApp(b, QStringLiteral("Gone"));
        QCOMPARE(output.lines(), QStringList{QStringLiteral("⚠️ App to update not found in includedApps")});
        QCOMPARE(f.manager.includedApps().size(), 3);
    }

    void sameAppTwiceGivesTwoEntries()
    {
        PinnedFixture f;
        f.manager.addIncludedApp(QStringLiteral("A"), QStringLiteral("org.a"), QStringLiteral("/a"));
        f.manager.addIncludedApp(QStringLiteral("A"), QStringLiteral("org.a"), QStringLiteral("/a"));
        QCOMPARE(f.manager.includedApps().size(), 2);
        const QUuid second = f.manager.includedApps().at(1).id;
        QVERIFY(f.manager.includedApps().at(0).id != second);
        // Removing by id drops only the first duplicate; the saved array keeps the second, whose
        // id is checked.
        f.manager.removeIncludedApp(f.manager.includedApps().at(0).id);
        const QJsonArray stored = storedArray(f.defaults, QStringLiteral("includedApps"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(QUuid(stored.first().toObject().value(QStringLiteral("id")).toString()), second);
    }

    // Two sites of the same title share one icon file: the second picture
    // replaces the first in the file and in what the dock shows.
    void addingAnIconReadsTheSharedFileAfresh()
    {
        PinnedFixture f;
        const QString name = QStringLiteral("Website: News");
        // The icon file name comes from the entry name, so both adds write the same file.
        f.manager.addIncludedApp(name, QStringLiteral("website"), QStringLiteral("news.example"), pngBytes(Qt::red));
        QCOMPARE(f.cache.iconForPath(f.manager.includedApps().first()).pixmap(8, 8).toImage().pixelColor(4, 4),
                 QColor(Qt::red));
        // The second add overwrites that file; both entries must then show blue, so the cache has
        // to drop the red picture it read just before.
        f.manager.addIncludedApp(name, QStringLiteral("website"), QStringLiteral("news.example"), pngBytes(Qt::blue));
        QCOMPARE(f.manager.includedApps().at(1).iconPath, f.manager.includedApps().at(0).iconPath);
        for (const MyIncludedApps &entry : f.manager.includedApps())
            QCOMPARE(f.cache.iconForPath(entry).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    }

    void moveOffsetsToOffset_data()
    {
        QTest::addColumn<QList<qsizetype>>("offsets");
        QTest::addColumn<qsizetype>("destination");
        QTest::addColumn<QString>("result");

        using O = QList<qsizetype>;
        QTest::newRow("first to the end") << O{0} << qsizetype(5) << "BCDEA";
        QTest::newRow("last above the first") << O{4} << qsizetype(0) << "EABCD";
        // Offsets name items of the original list, and destination is an original index before
        // which they land: moving B (1) to 3 puts it before D, giving ACBDE.
        QTest::newRow("down one lands before the destination") << O{1} << qsizetype(3) << "ACBDE";
        QTest::newRow("onto itself") << O{2} << qsizetype(2) << "ABCDE";
        // Destination 3 is just past C itself, so C lands where it was.
        QTest::newRow("just below itself") << O{2} << qsizetype(3) << "ABCDE";
        // Moved items keep list order, not the order of the offsets: A and D go before C, giving
        // BADCE.
        QTest::newRow("several keep their order") << O{3, 0} << qsizetype(2) << "BADCE";
        QTest::newRow("several to the end") << O{0, 2} << qsizetype(5) << "BDEAC";
        QTest::newRow("repeated offset counts once") << O{1, 1} << qsizetype(0) << "BACDE";
        // Offsets beyond the list are ignored, and a destination beyond it means the end.
        QTest::newRow("offset past the end ignored") << O{7} << qsizetype(0) << "ABCDE";
        QTest::newRow("destination past the end is the end") << O{0} << qsizetype(9) << "BCDEA";
        QTest::newRow("nothing moved") << O{} << qsizetype(1) << "ABCDE";
    }

    void moveOffsetsToOffset()
    {
        QFETCH(QList<qsizetype>, offsets);
        QFETCH(qsizetype, destination);
        QFETCH(QString, result);
        // Letters A to E stand for offsets 0 to 4, so the result reads as a string.
        const QList<QChar> letters{u'A', u'B', u'C', u'D', u'E'};
        const QList<QChar> moved = moveOffsets(letters, offsets, destination);
        QCOMPARE(QString(moved.constData(), moved.size()), result);
    }

    void runningAppNamedRules()
    {
        // An app with no localized name but a bundle id containing "Finder".
        RunningApplication unnamed;
        unnamed.bundleIdentifier = QStringLiteral("org.example.Finder");
        const QList<RunningApplication> apps{
            unnamed,
            FakeWorkspace::app(QStringLiteral("Finder"), QStringLiteral("org.files")),
        };
        // The first matching app in the list wins: its bundle id contains "Finder", which matches
        // ahead of the later app actually named Finder.
        QCOMPARE(runningAppNamed(apps, QStringLiteral("Finder"))->bundleIdentifier, unnamed.bundleIdentifier);
        // Case matters for name and id alike.
        QVERIFY(!runningAppNamed(apps, QStringLiteral("finder")));
        // An empty name matches nothing, although every id contains the empty string.
        QVERIFY(!runningAppNamed(apps, QString()));
        // A part of the bundle identifier is enough: "files" finds the app with id org.files.
        QCOMPARE(runningAppNamed(apps, QStringLiteral("files"))->localizedName, std::optional<QString>(QStringLiteral("Finder")));
    }
};

VANTREL_TEST(ItemStoresTest)
#include "ItemStoresTest.moc"
