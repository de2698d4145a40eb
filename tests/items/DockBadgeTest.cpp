/*
 * Tests the badge count readers. badgeCountFromLabel parses a status label into a number.
 * dockBadgeCount finds an application's tile in the Dock process's accessibility tree and reads
 * its label. dockBadgeCountSettled tells whether later reads could answer differently.
 * FakeAccessibility supplies the trust flag, the Dock's process id and a tree built by dockTree.
 * LauncherEntryAccessibility instead answers from counts published into a LauncherEntries store,
 * or from nothing when given no bus. CapturedOutput collects printed lines, so the error messages
 * can be checked, including how often they repeat across reads in aMissingAppIsToldOnce.
 */
#include "items/DockBadge.h"
#include "platform/desktop/LauncherEntries.h"
#include "platform/desktop/LauncherEntryAccessibility.h"
#include "support/CapturedOutput.h"
#include "support/FakeAccessibility.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// The process id under which the fake Dock tree is stored; a row makes the Dock count as running
// by reporting this same id.
constexpr qint64 dockProcess = 42;

// The role defaults to AXDockItem. The AXStatusLabel attribute is added only for a valid label, so
// tile("Photos") has no label at all, while tile("Calendar", 5) stores an int rather than text.
AccessibilityElementPtr tile(const QString &title, const QVariant &label = {}, const QString &role = QStringLiteral("AXDockItem"))
{
    auto element = FakeAccessibilityElement::make(role, title);
    if (label.isValid())
        element->attributes.insert(QStringLiteral("AXStatusLabel"), label);
    return element;
}

// The Dock's tree: its list of tiles, one of them inside a group whose role
// cannot be read, ahead of a later tile of the same title.
AccessibilityElementPtr dockTree()
{
    // This group has neither role nor title. Its Notes tile labelled "7" sits before the later
    // Notes labelled "99", so a depth-first walk finds 7 first.
    auto unreadableGroup = FakeAccessibilityElement::make({}, {}, {tile(QStringLiteral("Notes"), QStringLiteral("7"))});
    auto list = FakeAccessibilityElement::make(
        QStringLiteral("AXList"), {},
        {tile(QStringLiteral("Safari"), QStringLiteral("3")), tile(QStringLiteral("Mail"), QStringLiteral("+12")),
         unreadableGroup, tile(QStringLiteral("Notes"), QStringLiteral("99")), tile(QStringLiteral("Calendar"), 5),
         tile(QStringLiteral("Photos")), tile({}, QStringLiteral("8")),
         tile(QStringLiteral("Music"), QStringLiteral("4"), QStringLiteral("AXButton")),
         tile(QStringLiteral("Messages"), QStringLiteral("2+"))});
    // The orphan's child list is reset so its children cannot be read. It comes first under the
    // application, so the search has to pass over an element with no readable children.
    auto orphan = FakeAccessibilityElement::make(QStringLiteral("AXGroup"), QStringLiteral("Orphan"));
    orphan->childElements.reset();
    return FakeAccessibilityElement::make(QStringLiteral("AXApplication"), QStringLiteral("Dock"), {orphan, list});
}

} // namespace

class DockBadgeTest : public QObject {
    Q_OBJECT
private slots:
    // A label counts only as an optional sign followed by ASCII digits. Blanks, line feeds, other
    // scripts' digits, hex, exponents and anything outside the qint64 range all give 0.
    void badgeCountFromLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("count");

        QTest::newRow("digits") << "3" << qint64(3);
        QTest::newRow("plus sign") << "+3" << qint64(3);
        QTest::newRow("minus sign") << "-1" << qint64(-1);
        QTest::newRow("leading zeros") << "007" << qint64(7);
        // 2^63−1 is the largest label that parses.
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
        // One past the largest gives 0 rather than wrapping to a negative number.
        QTest::newRow("overflow") << "9223372036854775808" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("sign alone") << "+" << qint64(0);
        QTest::newRow("bullet") << "•" << qint64(0);
        QTest::newRow("trailing plus") << "99+" << qint64(0);
        QTest::newRow("leading blank") << " 3" << qint64(0);
        QTest::newRow("trailing line feed") << "3\n" << qint64(0);
        QTest::newRow("other script's digits") << "٣" << qint64(0);
        QTest::newRow("hexadecimal") << "0x10" << qint64(0);
        QTest::newRow("exponent") << "1e3" << qint64(0);
    }

    void badgeCountFromLabel()
    {
        QFETCH(QString, label);
        QFETCH(qint64, count);
        QCOMPARE(::badgeCountFromLabel(label), count);
    }

    void dockBadgeCount_data()
    {
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("dockRunning");
        // An absent count means no answer could be read; 0 means the tile was read and has no
        // badge.
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<QStringList>("lines");

        const QStringList quiet;
        const QString untrusted =
            QStringLiteral("❌ Accessibility permissions are not granted. Please enable them in System Preferences.");
        // Tiles are matched by title against the bundle's folder name without ".app"; this tile's
        // label "3" gives 3.
        QTest::newRow("status label") << "Safari.app" << true << true << std::optional<qint64>(3) << quiet;
        // The trailing slash is dropped before the name is taken, and the label "+12" parses to
        // 12.
        QTest::newRow("path with trailing slash") << "Mail.app/" << true << true << std::optional<qint64>(12) << quiet;
        QTest::newRow("first tile depth first") << "Notes.app" << true << true << std::optional<qint64>(7) << quiet;
        // The Calendar tile's label is the int 5, not text, so it reads as 0.
        QTest::newRow("label that is no text") << "Calendar.app" << true << true << std::optional<qint64>(0) << quiet;
        QTest::newRow("no label") << "Photos.app" << true << true << std::optional<qint64>(0) << quiet;
        // The label "2+" is not a count, so it reads as 0.
        QTest::newRow("label not a count") << "Messages.app" << true << true << std::optional<qint64>(0) << quiet;
        // The Music tile has the AXButton role, so it is passed over although its title and label
        // fit.
        QTest::newRow("only dock items count") << "Music.app" << true << true << std::optional<qint64>(0) << quiet;
        QTest::newRow("no tile") << "Maps.app" << true << true << std::optional<qint64>(0) << quiet;
        // ".app" yields an empty title, which must not match the untitled tile labelled "8".
        QTest::newRow("untitled tile never matches") << ".app" << true << true << std::optional<qint64>(0) << quiet;
        // With no Dock process the answer is absent and nothing is printed, although the tree is
        // registered.
        QTest::newRow("no dock running") << "Safari.app" << true << false << std::optional<qint64>() << quiet;
        QTest::newRow("missing bundle")
            << "Gone.app" << true << true << std::optional<qint64>()
            << QStringList{"❌ App not found at path: $DIR/Gone.app"};
        // The trust check runs before the bundle check. An untrusted read prints only the
        // permission message, even for a missing bundle.
        QTest::newRow("permission asked first")
            << "Gone.app" << false << true << std::optional<qint64>() << QStringList{untrusted};
    }

    void dockBadgeCount()
    {
        QFETCH(QString, bundle);
        QFETCH(bool, trusted);
        QFETCH(bool, dockRunning);
        QFETCH(std::optional<qint64>, count);
        QFETCH(QStringList, lines);

        QTemporaryDir dir;
        // Every bundle a row names exists as an empty folder, except Gone.app.
        for (const char *name : {"Safari.app", "Mail.app", "Notes.app", "Calendar.app", "Photos.app",
                                    "Messages.app", "Music.app", "Maps.app", ".app"})
            QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8(name)));
        FakeAccessibility accessibility;
        accessibility.trusted = trusted;
        if (dockRunning)
            accessibility.dockProcess = dockProcess;
        // The tree is registered in every row, so only dockProcess decides whether the Dock is
        // found.
        accessibility.applications.insert(dockProcess, dockTree());

        CapturedOutput output;
        QCOMPARE(::dockBadgeCount(dir.filePath(bundle), DockBadgeServices{accessibility}), count);
        QStringList expected = lines;
        // The printed message holds the full path, so "$DIR" is replaced by the temporary folder.
        expected.replaceInStrings(QStringLiteral("$DIR"), dir.path());
        QCOMPARE(output.lines(), expected);
        // Every row makes exactly one trust query, with prompting on, including the untrusted and
        // missing-bundle rows.
        QCOMPARE(accessibility.prompts, QList<bool>{true});
    }

    // The icons read again every 10 s: a missing application (a pinned
    // Launchpad, an app of another system) is told once, and again only
    // after it came and went.
    void aMissingAppIsToldOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Launchpad.app"));
        FakeAccessibility accessibility;
        accessibility.dockProcess = dockProcess;
        accessibility.applications.insert(dockProcess, dockTree());
        CapturedOutput output;
        // Each of the three reads of the missing bundle answers absent, yet the message appears
        // once.
        for (int read = 0; read < 3; ++read)
            QCOMPARE(::dockBadgeCount(path, DockBadgeServices{accessibility}), std::optional<qint64>());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Launchpad.app")));
        // Once the folder exists, the read answers 0, since no tile has that title.
        QCOMPARE(::dockBadgeCount(path, DockBadgeServices{accessibility}), std::optional<qint64>(0));
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("Launchpad.app")));
        // After the folder is removed, two more reads print one new message, giving two messages
        // in all.
        QCOMPARE(::dockBadgeCount(path, DockBadgeServices{accessibility}), std::optional<qint64>());
        QCOMPARE(::dockBadgeCount(path, DockBadgeServices{accessibility}), std::optional<qint64>());
        const QString missing = QStringLiteral("❌ App not found at path: ") + path;
        // The braced list is wrapped in parentheses because its comma would otherwise split the
        // macro's arguments.
        QCOMPARE(output.lines(), (QStringList{missing, missing}));
    }

    // A count is settled only where every later read must answer as this
    // one did, printing nothing: no Dock can run, reads are allowed, the
    // bundle is there. The desktop's stand-in is such a place.
    void dockBadgeCountSettled_data()
    {
        QTest::addColumn<bool>("dockCanRun");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("settled");
        QTest::newRow("no Dock can run") << false << true << true << true;
        QTest::newRow("a Dock may run") << true << true << true << false;
        QTest::newRow("reads not allowed") << false << false << true << false;
        QTest::newRow("bundle missing") << false << true << false << false;
    }

    void dockBadgeCountSettled()
    {
        QFETCH(bool, dockCanRun);
        QFETCH(bool, trusted);
        QFETCH(bool, exists);
        QFETCH(bool, settled);
        QTemporaryDir dir;
        // In the rows where the bundle exists, the path is the temporary folder itself.
        const QString bundle = dir.filePath(exists ? QString() : QStringLiteral("Gone.app"));
        FakeAccessibility accessibility;
        accessibility.dockCanRun = dockCanRun;
        accessibility.trusted = trusted;
        // Only the first row, where no Dock can run, reads are allowed and the bundle exists, is
        // settled.
        QCOMPARE(::dockBadgeCountSettled(bundle, DockBadgeServices { accessibility }), settled);
        // Asking never prompts for the permission.
        QVERIFY(!accessibility.prompts.contains(true));

        // Without a session bus nothing can publish a count; with one, a count may come any time.
        LauncherEntryAccessibility withoutBus(nullptr);
        // With no bus, being settled depends only on whether the bundle exists; the fake's trust
        // flag plays no part here.
        QCOMPARE(::dockBadgeCountSettled(bundle, DockBadgeServices { withoutBus }), exists);
        LauncherEntryAccessibility withBus(std::make_shared<LauncherEntries>());
        // With a bus the count is never settled, even for an existing bundle.
        QVERIFY(!::dockBadgeCountSettled(bundle, DockBadgeServices { withBus }));
    }

    // The counts applications publish are the badges of their desktop
    // entries' icons, the entry known by its file's name.
    void publishedCountsAreBadges_data()
    {
        QTest::addColumn<QString>("entryFile");
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::newRow("published and shown") << "org.example.Mail.desktop" << std::optional<qint64>(3);
        // Chat publishes 5 with count-visible false, so its badge reads 0.
        QTest::newRow("published, not shown") << "org.example.Chat.desktop" << std::optional<qint64>(0);
        QTest::newRow("nothing published") << "org.example.Notes.desktop" << std::optional<qint64>(0);
        // "org.example.desktop" shares a prefix with the published ids but matches none of them,
        // so it reads 0.
        QTest::newRow("another id that starts alike") << "org.example.desktop" << std::optional<qint64>(0);
    }

    void publishedCountsAreBadges()
    {
        QFETCH(QString, entryFile);
        QFETCH(std::optional<qint64>, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(entryFile);
        // Creating the empty file makes the bundle exist, so every row gets an answer instead of a
        // missing-path message.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        auto entries = std::make_shared<LauncherEntries>();
        entries->update(QStringLiteral("application://org.example.Mail.desktop"),
                        {{QStringLiteral("count"), qint64(3)}, {QStringLiteral("count-visible"), true}});
        entries->update(QStringLiteral("application://org.example.Chat.desktop"),
                        {{QStringLiteral("count"), qint64(5)}, {QStringLiteral("count-visible"), false}});
        LauncherEntryAccessibility accessibility(entries);
        CapturedOutput output;
        QCOMPARE(::dockBadgeCount(path, DockBadgeServices{accessibility}), count);
        // No row prints anything, including the rows where nothing was published.
        QCOMPARE(output.lines(), QStringList());
    }

    // Without a session bus there is no Dock: an existing bundle reads as no
    // count, quietly; a missing one still reports its path.
    void withoutABusThereIsNoDock()
    {
        LauncherEntryAccessibility desktop(nullptr);
        QTemporaryDir dir;
        CapturedOutput output;
        // The temporary folder itself exists, so the read answers absent without a message.
        QCOMPARE(::dockBadgeCount(dir.path(), DockBadgeServices{desktop}), std::optional<qint64>());
        QCOMPARE(output.lines(), QStringList());
        QCOMPARE(::dockBadgeCount(dir.filePath(QStringLiteral("Gone.app")), DockBadgeServices{desktop}),
                 std::optional<qint64>());
        // A missing bundle is still reported with its full path.
        QCOMPARE(output.lines(), QStringList{"❌ App not found at path: " + dir.filePath(QStringLiteral("Gone.app"))});
    }
};

VANTREL_TEST(DockBadgeTest)
#include "DockBadgeTest.moc"
