/*
 * Drives the native Dock settings pane against a FakeShellRunner that logs every shell command and
 * answers Dock reads from a key/value map, so each test checks both the commands issued and the
 * model in DockSettings::tempSettings(). Most tests build DockSettings on the runner, show a
 * NativeDockView, Native_MainContent or Native_GeneralSettings, and call finishBackgroundWork()
 * before asserting, because reads and writes run off the GUI thread. runner.clear() separates the
 * commands of loading from those of the step under test, and countOf with the read and write
 * prefixes turns the log into counts.
 */
#include "FakeDock.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/StyledButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/SettingsRow.h"
#include "native/DockCommandLine.h"
#include "native/DockSettings.h"
#include "native/DockTileToolsRow.h"
#include "native/HeaderButtonStyle.h"
#include "native/NativeDockView.h"
#include "native/Native_GeneralSettings.h"
#include "native/Native_MainContent.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "platform/standin/DockSyncRecord.h"
#include "support/BackgroundWork.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

// Finds a settings row by its visible title: the first row, in findChildren order, that has any
// QLabel whose text matches exactly; nullptr when none does.
SettingsRow *rowTitled(QWidget *page, const QString &title)
{
    for (SettingsRow *row : page->findChildren<SettingsRow *>()) {
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (label->text() == title)
                return row;
        }
    }
    return nullptr;
}

template <typename Control>
Control *control(QWidget *page, const QString &title)
{
    SettingsRow *row = rowTitled(page, title);
    // Yields nullptr both when no row has that title and when the row's control is not of the
    // requested type, so a wrong type fails at the caller's dereference.
    return row ? qobject_cast<Control *>(row->control()) : nullptr;
}

// Answers the dialog the pane has open with the button of that text.
void answer(QWidget *pane, const QString &buttonText)
{
    // Only a QMessageBox with the object name "confirmation" counts; the dialog must already be
    // open when this is called.
    auto *dialog = pane->findChild<QMessageBox *>(QStringLiteral("confirmation"));
    QVERIFY(dialog);
    for (QAbstractButton *button : dialog->buttons()) {
        if (button->text() == buttonText) {
            button->click();
            return;
        }
    }
    // Reached only when no button's text matched, for example "Reset" asked of an Apply dialog.
    QFAIL(qPrintable(QStringLiteral("no button ") + buttonText));
}

int countOf(const QStringList &commands, const QString &prefix)
{
    // Counts commands by prefix only, so one combined "defaults write ..." line counts once
    // however many keys it sets.
    return int(std::count_if(commands.cbegin(), commands.cend(), [&](const QString &c) { return c.startsWith(prefix); }));
}

using DockValues = QMap<QString, QString>;

// With writePrefix, the prefixes the counting assertions use to split the runner's log into Dock
// reads and Dock writes.
const QString readPrefix = QStringLiteral("defaults read ");
const QString writePrefix = QStringLiteral("defaults write ");

} // namespace

class NativePaneTest : public QObject {
    Q_OBJECT
private slots:
    void rendersEveryTab_data()
    {
        // Each row pairs a tab with the row titles its page must show, in order.
        QTest::addColumn<NativeTab>("tab");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("general") << NativeTab::general
                                 << QStringList{"Dock Size", "Dock Position", "Automatically Hide and Show the Dock",
                                                "Animation Speed", "Launchpad Rows", "Launchpad Columns", "Dock-less Mode"};
        QTest::newRow("magnification") << NativeTab::magnification
                                       << QStringList{"Magnification", "Magnification Size"};
        QTest::newRow("appearance") << NativeTab::appearance
                                    << QStringList{"Single App Mode", "Only Show Active Apps", "Show Recent Applications",
                                                   "Indicate Hidden Apps", "Show Active Apps Indicator"};
        QTest::newRow("interactions") << NativeTab::interactions
                                      << QStringList{"Hide/Show Delay", "Use Scroll Gestures", "Minimize to Application",
                                                     "Minimize Effect"};
    }

    void rendersEveryTab()
    {
        QFETCH(NativeTab, tab);
        QFETCH(QStringList, rows);
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        // Non-default values for a few keys so the pages load something other than the model's
        // defaults.
        runner.setHandler(fakeDockReads({{"largesize", "100"}, {"mineffect", "scale"}}));
        DockSettings settings(runner);
        // Opens on the general tab and switches afterwards, so every row goes through a tab switch
        // after the load has finished.
        NativeDockView view(settings, defaults, NativeTab::general);
        view.resize(900, 650);
        view.show();
        finishBackgroundWork();
        view.setSelectedTab(tab);

        // The first QLabel in the content is the tab heading, whose text is the tab's raw value.
        QCOMPARE(view.content()->findChild<QLabel *>()->text(), NativeTabs::rawValue(tab));
        QWidget *page = view.content()->page();
        QStringList titles;
        // Each row's first label is its title; findChildren order has to match the order expected
        // in the data row.
        for (SettingsRow *row : page->findChildren<SettingsRow *>())
            titles.append(row->findChildren<QLabel *>().first()->text());
        QCOMPARE(titles, rows);

        // Flushes posted events such as pending layouts before rendering, so the image shows the
        // laid-out page.
        QCoreApplication::sendPostedEvents();
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.render(&image);
        QSet<QRgb> colours;
        // Samples every third pixel in each direction; more than 8 distinct colours shows that
        // text and controls were drawn over the background.
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY2(colours.size() > 8, "the pane drew text and controls");
    }

    void pagesShowTheLoadedModel()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        // 200 lies outside the size slider's range and "wobble" is an unusual effect, so the page
        // has to show values as read instead of clamping or substituting them.
        runner.setHandler(fakeDockReads({{"largesize", "200"}, {"mineffect", "wobble"}}));
        DockSettings settings(runner);
        NativeDockView view(settings, defaults, NativeTab::magnification);
        view.show();
        finishBackgroundWork();
        // A value outside the slider's range is shown as it is and written back unchanged.
        QCOMPARE(control<CompactSlider>(view.content()->page(), QStringLiteral("Magnification Size"))->valueText(),
                 QStringLiteral("200"));
        view.setSelectedTab(NativeTab::interactions);
        auto *picker = control<CustomSegmentedPicker>(view.content()->page(), QStringLiteral("Minimize Effect"));
        QCOMPARE(picker->selection(), QStringLiteral("wobble"));
        // The out-of-range size is written back as "200.0", proving the model kept it.
        QVERIFY(DockCommandLine::applyCommand(settings.tempSettings()).contains(u"largesize -float 200.0;"));
    }

    void editsSurviveTabSwitchesButNotAReappearance()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({}));
        DockSettings settings(runner);
        NativeDockView view(settings, defaults, NativeTab::appearance);
        view.show();
        finishBackgroundWork();
        // An edit to the model before any tab switch.
        control<ToggleSwitch>(view.content()->page(), QStringLiteral("Single App Mode"))->click();
        QVERIFY(settings.tempSettings().singleApp);

        // Clears the load's reads so the next check shows that tab switches issue no shell
        // commands.
        runner.clear();
        view.setSelectedTab(NativeTab::magnification);
        view.setSelectedTab(NativeTab::appearance);
        QVERIFY(control<ToggleSwitch>(view.content()->page(), QStringLiteral("Single App Mode"))->isChecked());
        QCOMPARE(runner.commands(), QStringList());

        // Hiding and showing again discards the edit and reloads: one load is exactly 18 reads.
        view.hide();
        view.show();
        finishBackgroundWork();
        QVERIFY(!settings.tempSettings().singleApp);
        QCOMPARE(countOf(runner.commands(), readPrefix), 18);
    }

    // The Dock changed while the pane is shown (in the dock's own settings):
    // the pane reloads it, keeping what the user edited since, so that Apply
    // writes the Dock's new value rather than the one shown before.
    void aChangeInTheDockReloadsThePane()
    {
        TemporaryDefaults defaults;
        // The settings store file whose change the pane watches; its directory is created so the
        // test can write it.
        const QString store = QString::fromStdString(DockSyncRecord::settingsStoreFile());
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        const auto writeStore = [&](const QByteArray &bytes) {
            // QSaveFile replaces the file on commit, so the watcher sees a whole new file rather
            // than a partial write.
            QSaveFile file(store);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QVERIFY(file.commit());
        };
        writeStore("before");
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({{"tilesize", "48"}}));
        DockSettings settings(runner);
        Native_MainContent pane(settings, defaults, NativeTab::magnification);
        pane.show();
        finishBackgroundWork();
        QCOMPARE(settings.tempSettings().dockSize, 48.0);
        // A user edit made before the Dock changes; it has to survive the reload.
        control<ToggleSwitch>(pane.page(), QStringLiteral("Magnification"))->click();

        // The Dock now reports a new size, and rewriting the store file signals that change.
        runner.setHandler(fakeDockReads({{"tilesize", "36"}}));
        writeStore("after");
        // Polls because the reload is triggered asynchronously by the file change.
        QTRY_COMPARE(settings.tempSettings().dockSize, 36.0);
        QVERIFY(settings.tempSettings().magnification);

        pane.applyButton()->click();
        ::answer(&pane, QStringLiteral("Apply"));
        finishBackgroundWork();
        // The apply is the last command; it has to combine the reloaded size with the user's
        // magnification edit.
        const QString line = runner.commands().last();
        QVERIFY2(line.contains(u"tilesize -float 36.0;") && line.contains(u"magnification -bool true;"), qPrintable(line));
    }

    // Every read and write of the Dock runs off the GUI thread: the window
    // keeps answering, whatever the shell costs.
    void noShellRunWaitsOnTheGuiThread()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        // Atomic because the handler may be called on worker threads; any call on the GUI thread
        // bumps it.
        QAtomicInt onGuiThread = 0;
        const FakeShellRunner::Handler reads = fakeDockReads({{"tilesize", "48"}});
        runner.setHandler([&](const QString &command) {
            // Compares against the application's main thread, which is the GUI thread.
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onGuiThread.ref();
            return reads(command);
        });
        DockSettings settings(runner);
        NativeDockView view(settings, defaults, NativeTab::general);
        view.show();
        finishBackgroundWork();
        QWidget *page = view.content()->page();
        // Flipping Dock-less Mode writes the Dock immediately, without Apply.
        control<ToggleSwitch>(page, QStringLiteral("Dock-less Mode"))->click();
        finishBackgroundWork();
        view.content()->applyButton()->click();
        ::answer(view.content(), QStringLiteral("Apply"));
        finishBackgroundWork();
        view.content()->resetButton()->click();
        ::answer(view.content(), QStringLiteral("Reset"));
        finishBackgroundWork();
        view.setSelectedTab(NativeTab::magnification);
        view.setSelectedTab(NativeTab::general);
        finishBackgroundWork();

        // 36 reads is twice the 18 that a single load makes in the other tests; the write count is
        // the total over the toggle, Apply and Reset.
        QCOMPARE(onGuiThread.loadRelaxed(), 0);
        QCOMPARE(countOf(runner.commands(), readPrefix), 36);
        QCOMPARE(countOf(runner.commands(), writePrefix), 3);
    }

    // Until the Dock's values are in, the page shows defaults: it takes no edit.
    void pagesWaitForTheRead()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({{"tilesize", "48"}}));
        DockSettings settings(runner);
        NativeDockView view(settings, defaults, NativeTab::general);
        view.show();
        // Checked before finishBackgroundWork(), while the read is still pending.
        auto *slider = control<CompactSlider>(view.content()->page(), QStringLiteral("Dock Size"));
        QVERIFY(!slider->isEnabled());
        // 64 is the model's default size, shown until the read of 48 arrives.
        QCOMPARE(settings.tempSettings().dockSize, 64.0);
        finishBackgroundWork();
        QVERIFY(slider->isEnabled());
        QCOMPARE(slider->value(), 48.0);
    }

    // An apply shows it is under way and takes no second Apply until the Dock is written.
    void applyShowsItIsUnderWay()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({}));
        DockSettings settings(runner);
        Native_MainContent pane(settings, defaults, NativeTab::general);
        pane.show();
        finishBackgroundWork();
        // After Apply is confirmed, and before the background write finishes, both buttons are
        // disabled and the cursor is busy.
        pane.applyButton()->click();
        ::answer(&pane, QStringLiteral("Apply"));
        QVERIFY(!pane.applyButton()->isEnabled());
        QVERIFY(!pane.resetButton()->isEnabled());
        QCOMPARE(pane.cursor().shape(), Qt::BusyCursor);
        finishBackgroundWork();
        // Once the write is done, there is exactly one write and the pane is interactive again.
        QCOMPARE(countOf(runner.commands(), writePrefix), 1);
        QVERIFY(pane.applyButton()->isEnabled());
        QCOMPARE(pane.cursor().shape(), Qt::ArrowCursor);
    }

    void confirmations_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("commands");
        // Expected commands are built with DockCommandLine itself: a default model with only
        // dockSize set to 30, so the loaded model has to equal the defaults apart from that edit.
        DockTempSettings edited;
        edited.dockSize = 30;
        QTest::newRow("apply cancelled") << false << "Cancel" << QStringList();
        QTest::newRow("apply") << false << "Apply" << QStringList{DockCommandLine::applyCommand(edited)};
        QTest::newRow("reset cancelled") << true << "Cancel" << QStringList();
        // Reset first applies the default model, then runs the reset command, in that order.
        QTest::newRow("reset") << true << "Reset"
                               << QStringList{DockCommandLine::applyCommand(DockTempSettings()),
                                              DockCommandLine::resetCommand()};
    }

    void confirmations()
    {
        QFETCH(bool, reset);
        // This local shadows the answer helper, which is why the dialog helper is called as
        // ::answer.
        QFETCH(QString, answer);
        QFETCH(QStringList, commands);
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({}));
        DockSettings settings(runner);
        Native_MainContent pane(settings, defaults, NativeTab::magnification);
        pane.show();
        finishBackgroundWork();
        // The edit is made directly on the model, and the log is cleared so only the commands from
        // the confirmation are compared.
        settings.setField(&DockTempSettings::dockSize, 30.0);
        runner.clear();

        (reset ? pane.resetButton() : pane.applyButton())->click();
        ::answer(&pane, answer);
        finishBackgroundWork();
        QCOMPARE(runner.commands(), commands);
        // Cancel and Apply keep the edited 30; only a confirmed Reset returns the model to the
        // default 64.
        QCOMPARE(settings.tempSettings().dockSize, answer == u"Reset" ? 64.0 : 30.0);
    }

    void dockLessModeFollowsTheTileSize_data()
    {
        QTest::addColumn<QString>("tileSize");
        QTest::addColumn<bool>("shown");
        QTest::newRow("tile size 1") << "1" << true;
        // Only a tile size of exactly 1 means Dock-less Mode; 1.5 does not.
        QTest::newRow("any other size") << "1.5" << false;
    }

    // Showing the tab sets the toggle from the Dock without writing anything.
    void dockLessModeFollowsTheTileSize()
    {
        QFETCH(QString, tileSize);
        QFETCH(bool, shown);
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({{"tilesize", tileSize}}));
        DockSettings settings(runner);
        // Starts the model at the opposite of the expected value, so the assertions prove the page
        // set it from the tile size.
        settings.setField(&DockTempSettings::disableDock, !shown);
        Native_GeneralSettings page(settings, defaults);
        page.show();
        finishBackgroundWork();
        QCOMPARE(settings.tempSettings().disableDock, shown);
        QCOMPARE(control<ToggleSwitch>(&page, QStringLiteral("Dock-less Mode"))->isChecked(), shown);
        // Setting the toggle from the read must not count as a flip that writes the Dock.
        QCOMPARE(countOf(runner.commands(), writePrefix), 0);
    }

    void paneAppearanceEndsWithTheTileSizeTest_data()
    {
        QTest::addColumn<DockValues>("dock");
        QTest::addColumn<bool>("shown");
        using D = DockValues;
        QTest::newRow("tile size 1, normal delay") << D{{"tilesize", "1"}} << true;
        // A long autohide delay alone, with a normal tile size, does not mean Dock-less Mode.
        QTest::newRow("delay 1000, tile size 48") << D{{"tilesize", "48"}, {"autohide-delay", "1000"}} << false;
    }

    // The pane's own load must not override the page's reading of the tile size.
    void paneAppearanceEndsWithTheTileSizeTest()
    {
        QFETCH(DockValues, dock);
        QFETCH(bool, shown);
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads(dock));
        DockSettings settings(runner);
        NativeDockView view(settings, defaults, NativeTab::general);
        // Shown twice, so a reload on the second appearance must still end with the page's
        // tile-size reading, still make 18 reads and still write nothing.
        for (int appearance = 0; appearance < 2; ++appearance) {
            runner.clear();
            view.show();
            finishBackgroundWork();
            QCOMPARE(settings.tempSettings().disableDock, shown);
            QCOMPARE(control<ToggleSwitch>(view.content()->page(), QStringLiteral("Dock-less Mode"))->isChecked(), shown);
            QCOMPARE(countOf(runner.commands(), readPrefix), 18);
            QCOMPARE(countOf(runner.commands(), writePrefix), 0);
            view.hide();
        }
    }

    void flippingDockLessModeWritesTheDock_data()
    {
        QTest::addColumn<QString>("customDockPosition");
        QTest::addColumn<QString>("orientation");
        QTest::newRow("custom dock at the right") << "Right" << "left";
        // The orientation written depends on the CustomDockPosition default: "Right" gives "left"
        // and an unset key gives "right"; a null QString marks the key as unset.
        QTest::newRow("key unset") << QString() << "right";
    }

    void flippingDockLessModeWritesTheDock()
    {
        QFETCH(QString, customDockPosition);
        QFETCH(QString, orientation);
        TemporaryDefaults defaults;
        if (!customDockPosition.isNull())
            defaults.setValue(QStringLiteral("CustomDockPosition"), customDockPosition);
        FakeShellRunner runner;
        runner.setHandler(fakeDockReads({{"tilesize", "48"}, {"springboard-rows", "9"}}));
        DockSettings settings(runner);
        // The model's size differs from the Dock's 48, so the writes show which size each flip
        // uses.
        settings.setField(&DockTempSettings::dockSize, 30.0);
        Native_GeneralSettings page(settings, defaults);
        page.show();
        finishBackgroundWork();
        runner.clear();

        control<ToggleSwitch>(&page, QStringLiteral("Dock-less Mode"))->click();
        finishBackgroundWork();
        // Turning the mode on issues one combined write: tile size 1, the orientation, the long
        // autohide delay and the launchpad rows carried over from the Dock's 9.
        QCOMPARE(runner.commands().size(), 1);
        const QString line = runner.commands().first();
        QVERIFY(line.contains(u"tilesize -float 1.0;"));
        QVERIFY(line.contains(QStringLiteral("orientation -string ") + orientation + u';'));
        QVERIFY(line.contains(u"autohide-delay -float 1000;"));
        QVERIFY(line.contains(u"springboard-rows -int 9;"));
        // The pane's model keeps its own size.
        QCOMPARE(settings.tempSettings().dockSize, 30.0);
        QVERIFY(settings.tempSettings().disableDock);

        runner.clear();
        control<ToggleSwitch>(&page, QStringLiteral("Dock-less Mode"))->click();
        finishBackgroundWork();
        QCOMPARE(runner.commands().size(), 1);
        // Turning it off writes a size of 64.0 with magnification on, not the model's 30.
        QVERIFY(runner.commands().first().contains(u"tilesize -float 64.0;"));
        QVERIFY(runner.commands().first().contains(u"magnification -bool true;"));
    }

    // A preset turns Dock-less mode off in the pane's model; that is no flip
    // of the toggle and must not write the Dock a second time.
    void presetWritesOnceAndShowsEverywhere()
    {
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        // Tile size 1 loads the page in Dock-less Mode; the rows value shows which Dock values the
        // preset keeps.
        runner.setHandler(fakeDockReads({{"tilesize", "1"}, {"springboard-rows", "8"}}));
        DockSettings settings(runner);
        Native_GeneralSettings page(settings, defaults);
        page.show();
        finishBackgroundWork();
        QVERIFY(settings.tempSettings().disableDock);
        runner.clear();

        StyledButton *preset = nullptr;
        // The preset is found by its button text; the last match wins.
        for (StyledButton *button : page.findChildren<StyledButton *>()) {
            if (button->text() == u"Left Aligned Productivity")
                preset = button;
        }
        QVERIFY(preset);
        preset->click();
        finishBackgroundWork();
        // One write only: the preset clearing disableDock must not also trigger the toggle's own
        // write.
        QCOMPARE(countOf(runner.commands(), writePrefix), 1);
        QVERIFY(!settings.tempSettings().disableDock);
        QCOMPARE(settings.tempSettings().dockPosition, QStringLiteral("left"));
        // The Dock's 8 launchpad rows are kept; position and size come from the preset and show in
        // the page's controls.
        QCOMPARE(settings.tempSettings().launchpadRows, 8.0);
        QCOMPARE(control<CustomSegmentedPicker>(&page, QStringLiteral("Dock Position"))->selection(), QStringLiteral("left"));
        QCOMPARE(control<CompactSlider>(&page, QStringLiteral("Dock Size"))->value(), 56.0);
    }

    void spacersRefusedWhileOnlyActiveAppsShow_data()
    {
        QTest::addColumn<bool>("activeAppsOnly");
        QTest::addColumn<int>("item");
        QTest::newRow("normal spacer refused") << true << 0;
        QTest::newRow("small spacer refused") << true << 1;
        QTest::newRow("normal spacer") << false << 0;
        QTest::newRow("small spacer") << false << 1;
    }

    void spacersRefusedWhileOnlyActiveAppsShow()
    {
        QFETCH(bool, activeAppsOnly);
        QFETCH(int, item);
        FakeShellRunner runner;
        // Every command gets the same reply, naming both spacer tile types.
        runner.setHandler([](const QString &) { return ShellResult{QStringLiteral("\"tile-type\" = \"spacer-tile\"; \"tile-type\" = \"small-spacer-tile\";"), 0}; });
        DockSettings settings(runner);
        settings.setField(&DockTempSettings::activeAppsOnly, activeAppsOnly);
        DockTileToolsRow row(settings);
        // Action 0 is the normal spacer and action 1 the small one, as named in the data rows.
        row.spacerMenu()->actions().at(item)->trigger();
        finishBackgroundWork();

        auto *alert = row.findChild<QMessageBox *>();
        // The alert appears exactly when only active apps are shown, and then nothing is added.
        QCOMPARE(alert != nullptr, activeAppsOnly);
        if (alert) {
            QCOMPARE(alert->text(), QStringLiteral("Please note that no spacer can be added when the dock is configured "
                                                   "to only show active apps."));
        }
        QCOMPARE(countOf(runner.commands(), QStringLiteral("defaults write com.apple.dock persistent-apps -array-add")),
                 activeAppsOnly ? 0 : 1);

        // Removal is never refused.
        runner.clear();
        // An empty array reply; removal then writes the persistent-apps array even with
        // active-apps-only on.
        runner.setHandler([](const QString &) { return ShellResult{QStringLiteral("(\n)\n"), 0}; });
        row.removeButton()->click();
        finishBackgroundWork();
        QCOMPARE(countOf(runner.commands(), QStringLiteral("defaults write com.apple.dock persistent-apps -array;")), 1);
    }

    // The reset button's symbol is drawn red in either appearance, not in the text colour.
    void resetSymbolIsRed_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    void resetSymbolIsRed()
    {
        QFETCH(bool, dark);
        // Forces dark or light for the render and restores the system setting before any
        // assertion, so a failing check cannot leave the override in place.
        Appearance::setOverride(dark);
        TemporaryDefaults defaults;
        FakeShellRunner runner;
        DockSettings settings(runner);
        Native_MainContent pane(settings, defaults, NativeTab::general);
        StyledButton *reset = pane.resetButton();
        reset->resize(reset->sizeHint());
        QImage image(reset->size(), QImage::Format_ARGB32);
        // The background matches the appearance, so text-coloured pixels (white on dark, black on
        // light) never pass the red test below.
        image.fill(dark ? Qt::black : Qt::white);
        reset->render(&image);
        Appearance::setOverride(std::nullopt);

        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as red when red is above 200 and both green and blue are below
                // 110; more than 20 such pixels are required.
                red += c.red() > 200 && c.green() < 110 && c.blue() < 110;
            }
        }
        QVERIFY2(red > 20, "the reset symbol is drawn in red");
    }

    void headerButtonsFollowTheAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<float>("fillOpacity");
        QTest::newRow("dark") << true << QColor(Qt::white) << 0.1f;
        QTest::newRow("light") << false << QColor(Qt::black) << 0.2f;
    }

    void headerButtonsFollowTheAppearance()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, foreground);
        QFETCH(float, fillOpacity);
        // Look for state 0, checked for both appearances.
        const ButtonStyle::Look look = HeaderButtonStyle(QStringLiteral("SystemRed")).look(0, dark);
        QCOMPARE(look.foreground, foreground);
        // The fill has SystemRed's colour for that appearance at 0.1 opacity in dark and 0.2 in
        // light; the border is at 0.5; each is checked within 0.01.
        QCOMPARE(look.fill.rgb(), Palette::color(QStringLiteral("SystemRed"), dark).rgb());
        QVERIFY(qAbs(look.fill.alphaF() - fillOpacity) < 0.01f);
        QVERIFY(qAbs(look.border.alphaF() - 0.5f) < 0.01f);
    }
};

VANTREL_TEST(NativePaneTest)
#include "NativePaneTest.moc"
