/*
 * Tests the tables that turn the domain's plist keys into settings for two desktop docks and back
 * again, along with the helpers that merge tiles and pinned lists. The helpers turn QVariant row
 * data into plist::Value and parse "key=value;…" text into DockValues. They also print both kinds
 * of value back as text, so each row compares plain strings. mapping() looks up a row in the
 * chosen dock's keyTable by domain key, and a null result means the key has no counterpart on that
 * dock. Pinned apps are single letters, so a list such as [a, b, c] reads as "abc".
 */
#include "platform/desktopdock/dashtodock/DashToDock.h"
#include "platform/desktopdock/plank/PlankDock.h"
#include "platform/standin/DockTiles.h"
#include "platform/system/NativeDockKeys.h"

#include <QStringList>
#include <QTest>

#include "support/TestRegistry.h"

namespace {

// Bool and Double variants keep their type. Anything else, such as the QString "left", becomes a
// UTF-16 plist string, so an int QVariant would arrive as text.
plist::Value domainValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return plist::Value { value.toBool() };
    if (value.typeId() == QMetaType::Double)
        return plist::Value { value.toDouble() };
    return plist::Value { value.toString().toStdU16String() };
}

// Renders a plist value for the failure message in toTheDockAndBack. Any type other than bool,
// double or string prints as "?".
QString printed(const plist::Value &value)
{
    if (const auto *flag = value.get<bool>())
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto *number = value.get<double>())
        return QString::number(*number);
    if (const auto *text = value.get<plist::String>())
        return QString::fromStdU16String(*text);
    return QStringLiteral("?");
}

// Joins the entries as key=value with ';' in DockValues' iteration order. The expected strings,
// such as "autohide=true;dock-fixed=false", are written in that order.
QString printed(const DockValues &values)
{
    QStringList parts;
    for (const auto &[key, value] : values) {
        QString text;
        if (const auto *flag = std::get_if<bool>(&value))
            text = *flag ? QStringLiteral("true") : QStringLiteral("false");
        else if (const auto *whole = std::get_if<std::int64_t>(&value))
            text = QString::number(*whole);
        else if (const auto *real = std::get_if<double>(&value))
            text = QString::number(*real);
        else
            text = QString::fromStdString(std::get<std::string>(value));
        // Flags print as true or false, so a flag and the string "true" print the same.
        parts << QString::fromStdString(key) + u'=' + text;
    }
    return parts.join(u';');
}

// "icon-size=40;position=top" as the dock's values: whole numbers, reals, flags and nicks.
DockValues dockValues(const QString &text)
{
    DockValues values;
    for (const QString &pair : text.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.section(u'=', 0, 0);
        // section(u'=', 1) keeps everything after the first '=', so a value that itself holds '='
        // stays whole.
        const QString value = pair.section(u'=', 1);
        bool whole = false;
        bool real = false;
        // Both parses run every time, and the checks below go flag, then whole number, then real,
        // then string. "40" becomes int64 40, "0.25" fails toLongLong and becomes double 0.25, and
        // "big" fails both and stays a string.
        const qint64 number = value.toLongLong(&whole);
        const double fraction = value.toDouble(&real);
        if (value == u"true" || value == u"false")
            values.emplace(key.toStdString(), value == u"true");
        else if (whole)
            values.emplace(key.toStdString(), std::int64_t(number));
        else if (real)
            values.emplace(key.toStdString(), fraction);
        else
            values.emplace(key.toStdString(), value.toStdString());
    }
    return values;
}

// Chooses which dock's keyTable mapping() searches. Test rows carry it as an int and cast it back.
enum class DockKind { Plank, DashToDock };

// Searches linearly, comparing each row's domainKey with the key after UTF-8 conversion. It
// returns the first match, or nullptr when the dock has no row for that key.
const DockKeyMapping *mapping(DockKind dock, const QString &key)
{
    for (const DockKeyMapping &row : dock == DockKind::Plank ? PlankDock::keyTable() : DashToDock::keyTable()) {
        if (row.domainKey == key.toStdString())
            return &row;
    }
    return nullptr;
}

// Apps named by one letter each: "bca" is [b, c, a].
std::vector<PinnedApp> appsOf(const QString &letters)
{
    std::vector<PinnedApp> apps;
    for (const QChar letter : letters)
        apps.push_back({ QString(letter).toStdString(), {}, "file:///" + QString(letter).toStdString() });
    return apps;
}

// Reverses appsOf by reading each desktopId, so a merge result prints as letters.
QString lettersOf(const std::vector<PinnedApp> &apps)
{
    QString letters;
    for (const PinnedApp &app : apps)
        letters += QString::fromStdString(app.desktopId);
    return letters;
}

} // namespace

// Each desktop dock's table that converts the domain's keys to its settings and back.
class DockKeyMappingTest : public QObject {
    Q_OBJECT

private slots:
    void toTheDockAndBack_data()
    {
        QTest::addColumn<int>("dock");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("written");
        const int plank = int(DockKind::Plank);
        const int dash = int(DockKind::DashToDock);
        QTest::newRow("Plank size") << plank << "tilesize" << QVariant(64.0) << "icon-size=64";
        QTest::newRow("Plank position") << plank << "orientation" << QVariant("left") << "position=left";
        QTest::newRow("Plank auto-hide") << plank << "autohide" << QVariant(true) << "hide-mode=auto";
        QTest::newRow("Plank always shown") << plank << "autohide" << QVariant(false) << "hide-mode=none";
        // The same half-second delay goes to Plank in milliseconds (500). Dash to Dock keeps
        // seconds, so 0.25 stays 0.25 in its delay row.
        QTest::newRow("Plank delay in ms") << plank << "autohide-delay" << QVariant(0.5) << "unhide-delay=500";
        // NativeDockKeys::dockLessDelay becomes unhide-delay=1000000 for Plank. For Dash to Dock
        // it becomes manualhide=true with show-delay=1000.
        QTest::newRow("Plank Dock-less delay")
            << plank << "autohide-delay" << QVariant(NativeDockKeys::dockLessDelay) << "unhide-delay=1000000";
        QTest::newRow("Plank magnification") << plank << "magnification" << QVariant(true) << "zoom-enabled=true";
        // largesize depends on the domain's tilesize of 64 from the test's dictionary: 96 / 64 =
        // 1.5, which gives zoom-percent=150.
        QTest::newRow("Plank magnified size of a 64 tile")
            << plank << "largesize" << QVariant(96.0) << "zoom-percent=150";
        QTest::newRow("Dash to Dock position") << dash << "orientation" << QVariant("right") << "dock-position=RIGHT";
        QTest::newRow("Dash to Dock size") << dash << "tilesize" << QVariant(36.0) << "dash-max-icon-size=36";
        QTest::newRow("Dash to Dock auto-hide")
            << dash << "autohide" << QVariant(true) << "autohide=true;dock-fixed=false";
        QTest::newRow("Dash to Dock fixed") << dash << "autohide" << QVariant(false) << "autohide=false;dock-fixed=true";
        QTest::newRow("Dash to Dock delay")
            << dash << "autohide-delay" << QVariant(0.25) << "manualhide=false;show-delay=0.25";
        QTest::newRow("Dash to Dock Dock-less")
            << dash << "autohide-delay" << QVariant(NativeDockKeys::dockLessDelay) << "manualhide=true;show-delay=1000";
        QTest::newRow("Dash to Dock animation")
            << dash << "autohide-time-modifier" << QVariant(0.5) << "animation-time=0.5";
        QTest::newRow("Dash to Dock only running")
            << dash << "static-only" << QVariant(true) << "show-favorites=false";
        QTest::newRow("Dash to Dock scrolling")
            << dash << "scroll-to-open" << QVariant(true) << "scroll-action=cycle-windows";
        QTest::newRow("Dash to Dock no scrolling")
            << dash << "scroll-to-open" << QVariant(false) << "scroll-action=do-nothing";
    }

    // Each mapped value reaches the dock as its counterpart and reads back as itself.
    void toTheDockAndBack()
    {
        QFETCH(int, dock);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, written);
        // The row must exist, otherwise QVERIFY fails before anything is dereferenced.
        const DockKeyMapping *row = mapping(DockKind(dock), key);
        QVERIFY(row);
        // tilesize 64 sits beside the tested key because some conversions, such as largesize to
        // zoom-percent, read other domain keys.
        const plist::Dictionary domain { { u"tilesize", plist::Value { 64.0 } },
            { key.toStdU16String(), domainValue(value) } };
        const DockValues values = row->toDock(domainValue(value), domain);
        QCOMPARE(printed(values), written);

        // Adds the dock's icon size for a tilesize of 64 to the written values. Without it,
        // fromDock could not turn zoom-percent back into largesize (150% of 64 = 96). Both docks'
        // tables have a tilesize row, which the size rows above show.
        DockValues dockState = values;
        dockState.merge(mapping(DockKind(dock), QStringLiteral("tilesize"))->toDock(plist::Value { 64.0 }, domain));
        const std::optional<plist::Value> back = row->fromDock(dockState);
        QVERIFY(back);
        // sameDomainValue does the comparison. On failure the message prints the value that came
        // back.
        QVERIFY2(sameDomainValue(*back, domainValue(value)), qPrintable(printed(*back)));
    }

    // settings is dockValues text. taken is the printed value, "(kept)" when fromDock returns
    // nothing, or "(absent)" when absentFromDock accepts the settings.
    void fromTheDock_data()
    {
        QTest::addColumn<int>("dock");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("taken");
        const int plank = int(DockKind::Plank);
        const int dash = int(DockKind::DashToDock);
        QTest::newRow("Plank hiding behind windows, its own way")
            << plank << "hide-mode=intelligent" << "autohide" << "(absent)";
        QTest::newRow("Plank dodging windows, its own way") << plank << "hide-mode=window-dodge" << "autohide" << "(absent)";
        QTest::newRow("Plank at the top edge") << plank << "position=top" << "orientation" << "(kept)";
        // An icon-size of 40 with zoom-percent 150 gives largesize 60 (40 × 1.5). The next row has
        // no icon size, so nothing is read.
        QTest::newRow("Plank zoom against its icon size")
            << plank << "icon-size=40;zoom-percent=150" << "largesize" << "60";
        QTest::newRow("Plank zoom without its icon size") << plank << "zoom-percent=150" << "largesize" << "(kept)";
        // manualhide=true alone decides the result: show-delay 0.25 is ignored and the domain gets
        // 1000.
        QTest::newRow("Dash to Dock hidden by hand is Dock-less")
            << dash << "manualhide=true;show-delay=0.25" << "autohide-delay" << "1000";
        QTest::newRow("Dash to Dock switching workspaces scrolls")
            << dash << "scroll-action=switch-workspace" << "scroll-to-open" << "true";
        QTest::newRow("Dash to Dock at the top edge") << dash << "dock-position=TOP" << "orientation" << "(kept)";
        // "big" parses as a string, and the tilesize row returns nothing for it.
        QTest::newRow("a value of the wrong type") << plank << "icon-size=big" << "tilesize" << "(kept)";
    }

    // Dock values the domain cannot say leave the domain's own value in
    // place; a setting of the dock's own that its absent key stands for leaves it absent.
    void fromTheDock()
    {
        QFETCH(int, dock);
        QFETCH(QString, settings);
        QFETCH(QString, key);
        QFETCH(QString, taken);
        // row is dereferenced without a check, so every key in these rows must have a mapping for
        // its dock.
        const DockKeyMapping *row = mapping(DockKind(dock), key);
        const DockValues values = dockValues(settings);
        const std::optional<plist::Value> value = row->fromDock(values);
        // absentFromDock is tested for emptiness before it is called, so rows may leave it unset.
        // When it is set and returns true, the row must expect "(absent)", whatever fromDock
        // returned.
        if (row->absentFromDock && row->absentFromDock(values))
            QCOMPARE(QStringLiteral("(absent)"), taken);
        else
            QCOMPARE(value ? printed(*value) : QStringLiteral("(kept)"), taken);
    }

    // The first loop's keys have no row in either table. The two loops after it list keys that
    // only Plank, or only Dash to Dock, lacks.
    void keysWithoutCounterpartStayInTheDomain_data()
    {
        QTest::addColumn<int>("dock");
        QTest::addColumn<QString>("key");
        for (const char *key : { "single-app", "showhidden", "show-process-indicators", "mineffect",
                 "minimize-to-application", "show-recents", "springboard-rows", "springboard-columns",
                 "persistent-apps", "unknown" }) {
            // addRow fills %s with the key, which keeps row names distinct per dock.
            QTest::addRow("Plank %s", key) << int(DockKind::Plank) << key;
            QTest::addRow("Dash to Dock %s", key) << int(DockKind::DashToDock) << key;
        }
        for (const char *key : { "autohide-time-modifier", "static-only", "scroll-to-open" })
            QTest::addRow("Plank %s", key) << int(DockKind::Plank) << key;
        for (const char *key : { "magnification", "largesize" })
            QTest::addRow("Dash to Dock %s", key) << int(DockKind::DashToDock) << key;
    }

    void keysWithoutCounterpartStayInTheDomain()
    {
        QFETCH(int, dock);
        QFETCH(QString, key);
        QVERIFY(!mapping(DockKind(dock), key));
    }

    // The dock's list replaces the application tiles in order; spacers keep their places.
    void spacersStayWhereTheyAre()
    {
        const PinnedApp a { "a.desktop", "A", "file:///apps/a.desktop" };
        const PinnedApp b { "b.desktop", "B", "file:///apps/b.desktop" };
        const PinnedApp c { "c.desktop", "C", "file:///apps/c.desktop" };
        // A spacer is a dictionary whose tile-type is "spacer-tile"; it has no app.
        const plist::Value spacer { plist::Dictionary { { u"tile-type", plist::Value { plist::String(u"spacer-tile") } } } };
        // In the tiles [a, spacer, b], apps() skips the spacer and yields [a, b].
        const plist::Array tiles { DockTiles::tile(a), spacer, DockTiles::tile(b) };
        QCOMPARE(DockTiles::apps(tiles), (std::vector<PinnedApp> { a, b }));

        // Merging [c, a, b] gives four tiles with the spacer still at index 1. Merging an empty
        // list leaves only the spacer.
        const plist::Array reordered = DockTiles::merged(tiles, { c, a, b });
        QCOMPARE(DockTiles::apps(reordered), (std::vector<PinnedApp> { c, a, b }));
        QCOMPARE(reordered.size(), std::size_t(4));
        QVERIFY(sameDomainValue(reordered[1], spacer));

        const plist::Array emptied = DockTiles::merged(tiles, {});
        QCOMPARE(emptied.size(), std::size_t(1));
        QVERIFY(sameDomainValue(emptied[0], spacer));
    }

    // The domain's change since the read laid over the dock's own since then.
    void pinnedListsMerge_data()
    {
        // read is the list at the last read, wanted is the domain's new list, current is the
        // dock's list now, and merged is the expected result.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("merged");
        QTest::newRow("nothing changed") << "abc" << "abc" << "abc" << "abc";
        QTest::newRow("domain adds after its neighbour") << "abc" << "abxc" << "abc" << "abxc";
        QTest::newRow("domain removes") << "abc" << "ac" << "abc" << "ac";
        QTest::newRow("domain moves") << "abc" << "cab" << "abc" << "cab";
        // The dock turned ab into ba and the domain added c after b. c follows b in the dock's
        // order, which gives bca.
        QTest::newRow("dock moved, domain adds") << "ab" << "abc" << "ba" << "bca";
        // y, which the dock added after b, stays after b while the domain's reversal applies:
        // cbya.
        QTest::newRow("dock added, domain moves") << "abc" << "cba" << "abyc" << "cbya";
        QTest::newRow("dock removed what the domain keeps") << "abc" << "abcx" << "ac" << "acx";
        QTest::newRow("dock removed what the domain moves") << "abc" << "cba" << "ac" << "ca";
        // The domain emptied its list, yet y, which the dock gained since the read, survives.
        QTest::newRow("domain empties, dock gained one") << "ab" << "" << "aby" << "y";
        // c is already in the dock's list, so it is not added a second time.
        QTest::newRow("stale read, dock already holds it") << "ab" << "abc" << "abc" << "abc";
    }

    void pinnedListsMerge()
    {
        QFETCH(QString, read);
        QFETCH(QString, wanted);
        QFETCH(QString, current);
        QFETCH(QString, merged);
        // The read list goes in as URLs via urlsOf; wanted and current go in as apps.
        QCOMPARE(lettersOf(DockTiles::mergedPins(DockTiles::urlsOf(appsOf(read)), appsOf(wanted), appsOf(current))), merged);
    }

    // Items no application stands for keep their places among the apps, and
    // the apps keep their neighbours, not their indexes.
    void slotsKeepOtherItemsInPlace_data()
    {
        // Each letter is one item. Lower case, X and Y are apps, and every other letter is an item
        // with no application.
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("apps");
        QTest::addColumn<QString>("slotted");
        // Upper case is an item that is no application (a folder, a docklet); X and Y are apps.
        QTest::newRow("moved, one gone, one new") << "aFCdeT" << "eaX" << "eFCaXT";
        QTest::newRow("all apps gone") << "aFbT" << "" << "FT";
        QTest::newRow("no apps before") << "FT" << "ab" << "abFT";
        QTest::newRow("apps before a folder and a clock unpinned") << "abFCd" << "d" << "FCd";
        QTest::newRow("one added in a removed one's place") << "aFbCd" << "aXd" << "aFXCd";
        QTest::newRow("added before the first") << "FaCb" << "Xab" << "FXaCb";
        QTest::newRow("two added after the last") << "aFbT" << "abXY" << "aFbXYT";
        QTest::newRow("all replaced") << "aFbT" << "XY" << "XFYT";
    }

    void slotsKeepOtherItemsInPlace()
    {
        QFETCH(QString, items);
        QFETCH(QString, apps);
        QFETCH(QString, slotted);
        // slotted works on any item type; here each item is a QChar.
        std::vector<QChar> list(items.begin(), items.end());
        std::vector<PinnedApp> pins;
        for (const QChar letter : apps)
            pins.push_back({ QString(letter).toStdString(), {}, QString(letter).toStdString() });
        // Returns a URL for app items and nullopt for the rest, which tells slotted which items to
        // keep in place.
        const auto urlOf = [](QChar item) {
            const bool app = item.isLower() || item == u'X' || item == u'Y';
            return app ? std::optional(QString(item).toStdString()) : std::nullopt;
        };
        // The last argument builds a list item from a pin: the first letter of its desktopId.
        const std::vector<QChar> result = PinnedApps::slotted(list, urlOf, pins,
            [](const PinnedApp &app) { return QString::fromStdString(app.desktopId).front(); });
        // Rebuilds the resulting characters into a QString so the whole order compares at once.
        QCOMPARE(QString(result.data(), qsizetype(result.size())), slotted);
    }
};

VANTREL_TEST(DockKeyMappingTest)
#include "DockKeyMappingTest.moc"
