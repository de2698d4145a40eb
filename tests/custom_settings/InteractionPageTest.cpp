/*
 * Drives the Interaction settings page through a PageFixture. The tests check which rows show for
 * stored settings, what the modifier and hover animation lists store and display, when Reveal
 * Title can be chosen, and the post made when hover reveal is turned off. Expected rows are built
 * from fixed lists, so each data row names the page's full, ordered set of rows. Unlike the
 * General page's helper, shownInteractionPage does not wait for background work.
 */
#include "PageFixture.h"

#include "custom_settings/Custom_InteractionSettings.h"
#include "custom_settings/DropdownList.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ToggleSwitch.h"
#include "platform/system/NotificationCenter.h"
#include "support/TestRegistry.h"

using Values = QMap<QString, QVariant>;

namespace {

std::unique_ptr<Custom_InteractionSettings> shownInteractionPage(PageFixture &fixture)
{
    auto page = std::make_unique<Custom_InteractionSettings>(fixture.services());
    page->resize(700, 900);
    page->show();
    return page;
}

// basicRows always lead the page and soundRows always close it; the other rows appear between
// them.
const QStringList basicRows { "Hide/Show based on mouse position", "Dock Hide/Show Speed", "Dock Activation Delay",
    "Hover Label", "Reserve Screen Space" };
const QStringList soundRows { "Play Sound on Icon Hover", "Play Sound on Icon Click", "Sound Volume" };

} // namespace

class InteractionPageTest : public QObject {
    Q_OBJECT
private slots:
    // Reserved space adds its multiplier after the basic rows. The animation decides the rest:
    // nothing stored or empty text keeps Intensity, "None" from a preset drops it, Backdrop adds a
    // shape row, Flip to Reveal Title drop Intensity, and Shrink to Wobble keep it.
    void rowsFollowTheirSettings_data()
    {
        QTest::addColumn<Values>("settings");
        QTest::addColumn<QStringList>("rows");
        const QStringList modifier { "Reveal Modifier Key", "Icon Hover Animation", "Icon Hover Animation Duration" };
        const QStringList intensity { "Icon Hover Intensity" };
        QTest::newRow("nothing stored") << Values {} << basicRows + modifier + intensity + soundRows;
        QTest::newRow("reserved space") << Values { { "CustomDockReserveScreenSpace",
            true } } << basicRows + QStringList { "Reserved Space Multiplier" } + modifier + intensity + soundRows;
        QTest::newRow("chosen None is the empty text")
            << Values { { "CustomDockIconHoverAnimation", "" } } << basicRows + modifier + intensity + soundRows;
        QTest::newRow("None from a preset")
            << Values { { "CustomDockIconHoverAnimation", "None" } } << basicRows + modifier + soundRows;
        QTest::newRow("backdrop") << Values { { "CustomDockIconHoverAnimation", "Backdrop" } }
                                  << basicRows + modifier + intensity + QStringList { "Icon Hover Backdrop Shape" }
                + soundRows;
        for (const char *animation : { "Flip", "Spin", "Dim", "Dim Others", "Reveal Title" })
            QTest::newRow(animation) << Values { { "CustomDockIconHoverAnimation", animation } }
                                     << basicRows + modifier + soundRows;
        for (const char *animation : { "Shrink", "Move Up", "Move Down", "Shadow", "Wobble" })
            QTest::newRow(animation) << Values { { "CustomDockIconHoverAnimation", animation } }
                                     << basicRows + modifier + intensity + soundRows;
    }

    void rowsFollowTheirSettings()
    {
        QFETCH(Values, settings);
        QFETCH(QStringList, rows);
        PageFixture fixture;
        auto page = shownInteractionPage(fixture);
        // Written after show, so the rows must follow changes while the page is open.
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            fixture.defaults.setValue(it.key(), it.value());
        QCOMPARE(shownRows(page.get()), rows);
    }

    // An empty modifier highlights and stores "None" as row 0. "Option + Command" is a menu title,
    // not a stored form, so Escape leaves it. For the animation, choosing row 0 stores the empty
    // text, while a stored "None" then row 1 stores "Enlarge".
    void listsStoreTheChosenRow_data()
    {
        QTest::addColumn<Values>("settings");
        QTest::addColumn<ListCase>("list");
        const QString modifier = Keys::customDockRevealModifierKey.key();
        const QString animation = Keys::customDockIconHoverAnimation.key();
        const QSizeF modifiers(300, 420);
        const QPointF modifierOffset(-310, -210);
        const QSizeF animations(300, 480);
        const QPointF animationOffset(-310, -420);
        QTest::newRow("modifier, nothing stored")
            << Values {}
            << ListCase { "Reveal Modifier Key", modifier, {}, 4, 4, "Option, Command", modifiers, modifierOffset };
        QTest::newRow("modifier, stored form") << Values {}
                                               << ListCase { "Reveal Modifier Key", modifier, "Command", 1, 7,
                                                      "Shift, Option, Command", modifiers, modifierOffset };
        QTest::newRow("modifier, empty") << Values {}
                                         << ListCase { "Reveal Modifier Key", modifier, "", 0, 0, "None", modifiers,
                                                modifierOffset };
        QTest::newRow("modifier, menu title is no value")
            << Values {}
            << ListCase { "Reveal Modifier Key", modifier, "Option + Command", 0, -1, "Option + Command", modifiers,
                   modifierOffset };
        QTest::newRow("animation, chosen None")
            << Values {} << ListCase { "Icon Hover Animation", animation, "", 0, 0, "", animations, animationOffset };
        QTest::newRow("animation, None from a preset")
            << Values {}
            << ListCase { "Icon Hover Animation", animation, "None", 0, 1, "Enlarge", animations, animationOffset };
        QTest::newRow("animation, nothing stored")
            << Values {}
            << ListCase { "Icon Hover Animation", animation, {}, 1, 8, "Backdrop", animations, animationOffset };
        QTest::newRow("animation, Escape")
            << Values {}
            << ListCase { "Icon Hover Animation", animation, "Dim", 9, -1, "Dim", animations, animationOffset };
        // Full width at the default position, so Reveal Title, the last of the list's rows, can be
        // chosen.
        QTest::newRow("reveal title on a full-width bottom dock")
            << Values { { "CustomDockFullWidth", true } }
            << ListCase { "Icon Hover Animation", animation, "Dim Others", 10, 11, "Reveal Title", animations,
                   animationOffset };
    }

    void listsStoreTheChosenRow()
    {
        QFETCH(Values, settings);
        QFETCH(ListCase, list);
        PageFixture fixture;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            fixture.defaults.setValue(it.key(), it.value());
        // Null leaves the key absent, while an empty text is stored as written; the cases above
        // rely on that difference.
        if (!list.stored.isNull())
            fixture.defaults.setValue(list.key, list.stored);
        auto page = shownInteractionPage(fixture);
        checkListCase(fixture, page.get(), fixture.popover, list);
    }

    // The button shows the default "Option, Command" when nothing is stored, "None" for an empty
    // text, and an unknown value such as "Hyper" as written. For the animation, both "" and "None"
    // show "None".
    void buttonsShowTheStoredForm_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("modifier default") << "Reveal Modifier Key"
                                          << "CustomDockRevealModifierKey" << QString() << "Option, Command";
        QTest::newRow("modifier empty") << "Reveal Modifier Key"
                                        << "CustomDockRevealModifierKey"
                                        << ""
                                        << "None";
        QTest::newRow("modifier unknown") << "Reveal Modifier Key"
                                          << "CustomDockRevealModifierKey"
                                          << "Hyper"
                                          << "Hyper";
        QTest::newRow("animation empty") << "Icon Hover Animation"
                                         << "CustomDockIconHoverAnimation"
                                         << ""
                                         << "None";
        QTest::newRow("animation None") << "Icon Hover Animation"
                                        << "CustomDockIconHoverAnimation"
                                        << "None"
                                        << "None";
    }

    void buttonsShowTheStoredForm()
    {
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        PageFixture fixture;
        // QString() marks the "nothing stored" row; an empty text is written as a value.
        if (!stored.isNull())
            fixture.defaults.setValue(key, stored);
        auto page = shownInteractionPage(fixture);
        QCOMPARE(control<DropdownButton>(page.get(), row)->text(), shown);
    }

    // The last row is disabled unless the dock is full width and not at a side: Top Center enables
    // it, Left does not. Selecting it in code stores it whenever full width is on.
    void revealTitleNeedsAFullWidthDock_data()
    {
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("stored");
        QTest::newRow("not full width") << false << "Bottom Center" << true << false;
        QTest::newRow("full width at a side") << true << "Left" << true << true;
        QTest::newRow("full width at the top") << true << "Top Center" << false << true;
    }

    // A disabled row takes no Return; the choice itself asks only for full width.
    void revealTitleNeedsAFullWidthDock()
    {
        QFETCH(bool, fullWidth);
        QFETCH(QString, position);
        QFETCH(bool, disabled);
        QFETCH(bool, stored);
        PageFixture fixture;
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), fullWidth);
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockIconHoverAnimation.key(), QStringLiteral("Dim Others"));
        auto page = shownInteractionPage(fixture);
        PopoverState &popover = fixture.popover;
        control<DropdownButton>(page.get(), "Icon Hover Animation")->click();
        const QList<DropdownItem *> rows = popover.content()->findChildren<DropdownItem *>();
        // Twelve rows, the last being Reveal Title; Down from the stored Dim Others lands on it.
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows.last()->row().isDisabled, disabled);
        // Return on a disabled row leaves the popover open at scale 1 and the value unchanged. On
        // an enabled row it stores the choice and hides the popover.
        pressInList(popover, Qt::Key_Down);
        pressInList(popover, Qt::Key_Return);
        QCOMPARE(popover.scale(), disabled ? 1.0 : PopoverState::hiddenScale);
        const QString afterReturn = fixture.defaults.stringValue(Keys::customDockIconHoverAnimation.key(), {});
        QCOMPARE(afterReturn, disabled ? QStringLiteral("Dim Others") : QStringLiteral("Reveal Title"));

        // Selecting in code stores Reveal Title when full width is on, even at a side, and leaves
        // the popover hidden in every case.
        page->hoverAnimationList().select(11);
        QCOMPARE(fixture.defaults.stringValue(Keys::customDockIconHoverAnimation.key(), {}),
            stored ? QStringLiteral("Reveal Title") : QStringLiteral("Dim Others"));
        QCOMPARE(popover.scale(), PopoverState::hiddenScale);
    }

    // Turning hover reveal off posts ForceShowDock so a hidden dock comes back. Turning it on
    // again posts nothing more.
    void revealOffShowsTheDock()
    {
        PageFixture fixture;
        fixture.defaults.setValue(Keys::customDockRevealOnHover.key(), true);
        auto page = shownInteractionPage(fixture);
        QStringList posted;
        // The lambda captures posted by reference, so it is disconnected before the test returns.
        const auto connection = QObject::connect(
            &fixture.notifications, &NotificationCenter::posted, [&](const QString &name) { posted.append(name); });
        auto *reveal = control<ToggleSwitch>(page.get(), "Hide/Show based on mouse position");
        reveal->click();
        // Delivers queued posts before each compare.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(posted, QStringList { "ForceShowDock" });
        QVERIFY(!fixture.defaults.boolValue(Keys::customDockRevealOnHover.key(), true));
        reveal->click();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(posted, QStringList { "ForceShowDock" });
        QObject::disconnect(connection);
    }
};

// Registers the test class with the suite's runner.
VANTREL_TEST(InteractionPageTest)
#include "InteractionPageTest.moc"
