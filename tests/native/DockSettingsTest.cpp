/*
 * Drives DockSettings through a FakeShellRunner that records each command with its timeout and
 * answers reads from a table built by fakeDockReads. Loading runs one defaults read per key and
 * parses each printed value into the held temporary settings. It falls back to a default when the
 * read fails or the text does not parse. Apply, presets and reset hand their lines to background
 * work, so tests call finishBackgroundWork before inspecting the recorded commands. One case
 * checks how DockJobQueue orders queued loads around a write.
 */
#include "FakeDock.h"
#include "native/DockCommandLine.h"
#include "native/DockJobQueue.h"
#include "native/DockSettings.h"
#include "support/BackgroundWork.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Looks up a DockTempSettings member by name so data tables can name the field to check as text. A
// name outside these eighteen makes value() return an empty std::function, whose call throws
// std::bad_function_call.
QVariant field(const DockTempSettings &s, const QString &name)
{
    static const QMap<QString, std::function<QVariant(const DockTempSettings &)>> fields{
        {QStringLiteral("animationSpeed"), [](const auto &s) { return QVariant(s.animationSpeed); }},
        {QStringLiteral("dockSize"), [](const auto &s) { return QVariant(s.dockSize); }},
        {QStringLiteral("magnificationSize"), [](const auto &s) { return QVariant(s.magnificationSize); }},
        {QStringLiteral("launchpadRows"), [](const auto &s) { return QVariant(s.launchpadRows); }},
        {QStringLiteral("launchpadColumns"), [](const auto &s) { return QVariant(s.launchpadColumns); }},
        {QStringLiteral("dockPosition"), [](const auto &s) { return QVariant(s.dockPosition); }},
        {QStringLiteral("minimizeEffect"), [](const auto &s) { return QVariant(s.minimizeEffect); }},
        {QStringLiteral("showRecentApps"), [](const auto &s) { return QVariant(s.showRecentApps); }},
        {QStringLiteral("indicateActiveApps"), [](const auto &s) { return QVariant(s.indicateActiveApps); }},
        {QStringLiteral("autoHideDock"), [](const auto &s) { return QVariant(s.autoHideDock); }},
        {QStringLiteral("magnification"), [](const auto &s) { return QVariant(s.magnification); }},
        {QStringLiteral("hideShowDelay"), [](const auto &s) { return QVariant(s.hideShowDelay); }},
        {QStringLiteral("disableDock"), [](const auto &s) { return QVariant(s.disableDock); }},
        {QStringLiteral("singleApp"), [](const auto &s) { return QVariant(s.singleApp); }},
        {QStringLiteral("activeAppsOnly"), [](const auto &s) { return QVariant(s.activeAppsOnly); }},
        {QStringLiteral("indicateHiddenApps"), [](const auto &s) { return QVariant(s.indicateHiddenApps); }},
        {QStringLiteral("scrollGestures"), [](const auto &s) { return QVariant(s.scrollGestures); }},
        {QStringLiteral("minimizeToApp"), [](const auto &s) { return QVariant(s.minimizeToApp); }},
    };
    return fields.value(name)(s);
}

using Preset = void (DockSettings::*)();

} // namespace

class DockSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row stores at most one key, and a row without a printed value leaves the key out so its
    // read fails with status 1. Numbers must parse fully and be finite, otherwise the default is
    // kept (64 for sizes, 5 for rows). A bool is true only for 1 and falls back when absent. Text
    // is trimmed, empty or missing text falls back, and unknown text is kept.
    void loadParsesEachRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("printed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        using P = std::optional<QString>;
        // The line break is the one fakeDockReads appends to every value, so numeric parsing must
        // accept it.
        QTest::newRow("number with a line break") << "tilesize" << P("48") << "dockSize" << QVariant(48.0);
        QTest::newRow("fractional number") << "autohide-time-modifier" << P("0.25") << "animationSpeed" << QVariant(0.25);
        QTest::newRow("missing number") << "tilesize" << P() << "dockSize" << QVariant(64.0);
        QTest::newRow("text where a number belongs") << "largesize" << P("big") << "magnificationSize" << QVariant(64.0);
        QTest::newRow("number then junk") << "tilesize" << P("48px") << "dockSize" << QVariant(64.0);
        QTest::newRow("group separator") << "tilesize" << P("1,000") << "dockSize" << QVariant(64.0);
        QTest::newRow("not a number") << "tilesize" << P("nan") << "dockSize" << QVariant(64.0);
        QTest::newRow("infinite") << "springboard-rows" << P("inf") << "launchpadRows" << QVariant(5.0);
        QTest::newRow("missing rows") << "springboard-rows" << P() << "launchpadRows" << QVariant(5.0);
        QTest::newRow("stored columns") << "springboard-columns" << P("9") << "launchpadColumns" << QVariant(9.0);
        QTest::newRow("stored false") << "show-recents" << P("0") << "showRecentApps" << QVariant(false);
        QTest::newRow("missing bool, fallback true") << "show-recents" << P() << "showRecentApps" << QVariant(true);
        QTest::newRow("stored true") << "autohide" << P("1") << "autoHideDock" << QVariant(true);
        QTest::newRow("other text is false") << "show-process-indicators" << P("true") << "indicateActiveApps" << QVariant(false);
        QTest::newRow("text trimmed") << "orientation" << P("  left") << "dockPosition" << QVariant(QStringLiteral("left"));
        QTest::newRow("missing text") << "orientation" << P() << "dockPosition" << QVariant(QStringLiteral("bottom"));
        QTest::newRow("empty text") << "mineffect" << P("") << "minimizeEffect" << QVariant(QStringLiteral("genie"));
        QTest::newRow("unknown effect kept") << "mineffect" << P("wobble") << "minimizeEffect" << QVariant(QStringLiteral("wobble"));
    }

    void loadParsesEachRead()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, printed);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QMap<QString, QString> dock;
        if (printed)
            dock.insert(key, *printed);
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads(dock));
        DockSettings settings(runner);
        // Every edited value differs from its fallback, so a field that falls back shows the
        // default, proving a load replaces the held settings rather than merging into them.
        DockTempSettings edited;
        edited.dockSize = 100;
        edited.launchpadRows = 10;
        edited.dockPosition = QStringLiteral("right");
        edited.showRecentApps = false;
        edited.minimizeEffect = QStringLiteral("suck");
        settings.setTempSettings(edited);
        settings.loadDockSettings();
        QCOMPARE(::field(settings.tempSettings(), field), expected);
    }

    void failedReadIsNotAValue()
    {
        FakeShellRunner runner;
        // Every command answers with usable text but status 1, so the load must ignore the text
        // and keep the defaults.
        runner.setHandler([](const QString &) { return ShellResult{QStringLiteral("left"), 1}; });
        DockSettings settings(runner);
        settings.loadDockSettings();
        QCOMPARE(settings.tempSettings().dockPosition, QStringLiteral("bottom"));
        QCOMPARE(settings.tempSettings().showRecentApps, true);
    }

    void loadReadsEveryKeyOnce()
    {
        FakeShellRunner runner;
        DockSettings settings(runner);
        settings.loadDockSettings();
        // Eighteen reads, one per key, starting with the animation speed and ending with the
        // delay, each under the read timeout.
        QCOMPARE(runner.commands().size(), 18);
        QCOMPARE(runner.commands().first(), QStringLiteral("defaults read com.apple.dock autohide-time-modifier"));
        QCOMPARE(runner.commands().last(), QStringLiteral("defaults read com.apple.dock autohide-delay"));
        QVERIFY(std::all_of(runner.timeouts().cbegin(), runner.timeouts().cend(),
                            [](auto t) { return t == DockCommandLine::readTimeout; }));
    }

    // Whatever apply wrote for the delay must load back the same way, or the
    // general page would flip Dock-less mode on its next appearance.
    void autohideDelay_data()
    {
        QTest::addColumn<bool>("disableDock");
        QTest::addColumn<bool>("hideShowDelay");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("loadedHideShowDelay");
        using S = std::optional<QString>;
        // Dock-less writes 1000 whatever hideShowDelay says, so a written false does not survive:
        // loading 1000 reports both flags true.
        QTest::newRow("Dock-less") << true << false << S("1000") << true;
        QTest::newRow("normal delay: key removed") << false << true << S() << true;
        QTest::newRow("no delay") << false << false << S("0") << false;
    }

    void autohideDelay()
    {
        QFETCH(bool, disableDock);
        QFETCH(bool, hideShowDelay);
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, loadedHideShowDelay);
        DockTempSettings written;
        written.disableDock = disableDock;
        written.hideShowDelay = hideShowDelay;
        const QString line = DockCommandLine::applyCommand(written);
        // value_or turns an absent value into an empty string. The check then becomes that
        // "autohide-delay -float ;" does not appear, since that step deletes the key instead.
        QCOMPARE(line.contains(QStringLiteral("autohide-delay -float ") + stored.value_or(QString()) + u';'), stored.has_value());

        // The load from what that write left behind must restore disableDock and give the expected
        // hideShowDelay.
        QMap<QString, QString> dock;
        if (stored)
            dock.insert(QStringLiteral("autohide-delay"), *stored);
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads(dock));
        DockSettings settings(runner);
        settings.loadDockSettings();
        QCOMPARE(settings.tempSettings().disableDock, disableDock);
        QCOMPARE(settings.tempSettings().hideShowDelay, loadedHideShowDelay);
    }

    void applyRunsOneLineAndNotifies()
    {
        FakeShellRunner runner;
        DockSettings settings(runner);
        // setField changes one member before apply. The single recorded command must equal
        // applyCommand of the held settings, run with the write timeout, and changed is emitted
        // once.
        settings.setField(&DockTempSettings::dockSize, 40.0);
        QSignalSpy changed(&settings, &DockSettings::changed);
        settings.applyDockSettings();
        finishBackgroundWork();
        QCOMPARE(runner.commands(), QStringList{DockCommandLine::applyCommand(settings.tempSettings())});
        QCOMPARE(runner.timeouts().first(), DockCommandLine::writeTimeout);
        QCOMPARE(changed.count(), 1);
    }

    // Reads asked together share one run of the tool; one asked after a
    // write shares none from before it and runs after it.
    void readsFollowTheWritesAskedBeforeThem()
    {
        // Two loads are queued together, then an apply, then a third load. The 37 commands are 18
        // reads shared by the first two loads, the apply line at index 18, and 18 more reads for
        // the third load, which therefore runs after the write. All three answers see the table's
        // tilesize of 30.
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({{"tilesize", "30"}}));
        DockSettings settings(runner);
        QObject context;
        QList<double> answers;
        const auto answer = [&](const DockTempSettings &loaded) { answers.append(loaded.dockSize); };
        DockJobQueue &jobs = DockJobQueue::shared();
        jobs.load(runner, &context, answer);
        jobs.load(runner, &context, answer);
        settings.applyDockSettings();
        jobs.load(runner, &context, answer);
        finishBackgroundWork();

        QCOMPARE(answers, (QList<double>{30, 30, 30}));
        const QStringList commands = runner.commands();
        QCOMPARE(commands.size(), 37);
        QCOMPARE(commands.at(18), DockCommandLine::applyCommand(settings.tempSettings()));
    }

    void resetWritesDefaultsThenDeletes()
    {
        // Reset runs two commands: the line for default settings, then resetCommand. The held
        // settings return to defaults (size 64, rows 5, Dock-less off) despite the edits set
        // before.
        FakeShellRunner runner;
        DockSettings settings(runner);
        DockTempSettings edited;
        edited.dockSize = 30;
        edited.disableDock = true;
        edited.launchpadRows = 9;
        settings.setTempSettings(edited);
        settings.resetNativeDockToDefaults();
        finishBackgroundWork();
        const QStringList commands = runner.commands();
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands[0], DockCommandLine::applyCommand(DockTempSettings()));
        QCOMPARE(commands[1], DockCommandLine::resetCommand());
        QCOMPARE(settings.tempSettings().dockSize, 64.0);
        QCOMPARE(settings.tempSettings().disableDock, false);
        QCOMPARE(settings.tempSettings().launchpadRows, 5.0);
    }

    void presets_data()
    {
        QTest::addColumn<Preset>("preset");
        QTest::addColumn<QVariantMap>("values");
        // Adds the five fields all three presets set alike. QVariantMap::insert overwrites, so
        // these win over any same key in a row's own map.
        const auto common = [](QVariantMap values) {
            const QVariantMap shared{{"hideShowDelay", false}, {"magnification", true}, {"singleApp", false},
                                     {"indicateActiveApps", true}, {"disableDock", false}};
            for (auto it = shared.cbegin(); it != shared.cend(); ++it)
                values.insert(it.key(), it.value());
            return values;
        };
        QTest::newRow("Developer's Favorite") << Preset(&DockSettings::applyDevelopersFavoritePreset) << common({
            {"dockSize", 64.0}, {"dockPosition", "bottom"}, {"autoHideDock", true}, {"animationSpeed", 0.2},
            {"magnificationSize", 86.0}, {"activeAppsOnly", true}, {"showRecentApps", false},
            {"indicateHiddenApps", true}, {"scrollGestures", true}, {"minimizeToApp", true}, {"minimizeEffect", "suck"}});
        QTest::newRow("Plain Mac OS") << Preset(&DockSettings::applyPlainMacOSPreset) << common({
            {"dockSize", 72.0}, {"dockPosition", "bottom"}, {"autoHideDock", false}, {"animationSpeed", 0.5},
            {"magnificationSize", 96.0}, {"activeAppsOnly", false}, {"showRecentApps", true},
            {"indicateHiddenApps", false}, {"scrollGestures", false}, {"minimizeToApp", false}, {"minimizeEffect", "genie"}});
        QTest::newRow("Left Aligned Productivity") << Preset(&DockSettings::applyLeftAlignedProductivityPreset) << common({
            {"dockSize", 56.0}, {"dockPosition", "left"}, {"autoHideDock", true}, {"animationSpeed", 0.1},
            {"magnificationSize", 90.0}, {"activeAppsOnly", false}, {"showRecentApps", true},
            {"indicateHiddenApps", true}, {"scrollGestures", true}, {"minimizeToApp", false}, {"minimizeEffect", "scale"}});
    }

    void presets()
    {
        QFETCH(Preset, preset);
        QFETCH(QVariantMap, values);
        FakeShellRunner runner;
        DockSettings settings(runner);
        // The loaded settings start Dock-less with custom launchpad sizes. A preset must turn
        // Dock-less off, leave rows and columns as they were, and apply at once in one line.
        DockTempSettings loaded;
        loaded.disableDock = true;
        loaded.hideShowDelay = true;
        loaded.launchpadRows = 8;
        loaded.launchpadColumns = 4;
        settings.setTempSettings(loaded);
        (settings.*preset)();
        finishBackgroundWork();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(::field(settings.tempSettings(), it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(settings.tempSettings().launchpadRows, 8.0);
        QCOMPARE(settings.tempSettings().launchpadColumns, 4.0);
        QCOMPARE(runner.commands(), QStringList{DockCommandLine::applyCommand(settings.tempSettings())});
        // Presets set hideShowDelay false with Dock-less off, so the delay is written as 0 rather
        // than deleted.
        QVERIFY(runner.commands().first().contains(u"autohide-delay -float 0;"));
    }
};

VANTREL_TEST(DockSettingsTest)
#include "DockSettingsTest.moc"
