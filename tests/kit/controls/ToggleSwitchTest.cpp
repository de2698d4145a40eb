/*
 * Tests ToggleSwitch bound to a boolean Setting through Bindings::bind. TogglePage wraps the
 * switch in a settings row and records what its changed, clicked and appeared signals carry. Each
 * test gets a fresh TemporaryDefaults store, made in init and dropped in cleanup. The tests check
 * these cases: the stored value sets the switch without a change; clicks on the pill write the key
 * before changed fires; a value stored elsewhere emits changed but not clicked; a hidden page
 * emits nothing and fires appeared again when shown.
 */
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/Bindings.h"
#include "kit/pages/SettingsRow.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A page with one toggle row, bound to a key, and a recorder of the row's
// change and appear actions.
struct TogglePage {
    explicit TogglePage(const Setting<bool> &setting)
        : toggle(new ToggleSwitch)
    {
        Bindings::bind(toggle, setting);
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(settingsRow(QStringLiteral("Enable Custom Dock"), QStringLiteral("caption"), toggle));
        // The lambda holds its own Setting and reads the key as the signal fires, so
        // storedAtChange shows whether the write came first.
        QObject::connect(toggle, &ToggleSwitch::changed, [this, setting](bool on) {
            changes << on;
            storedAtChange << setting.value();
        });
        QObject::connect(toggle, &ToggleSwitch::clicked, [this](bool on) { userFlips << on; });
        QObject::connect(toggle, &ToggleSwitch::appeared, [this] { ++appearances; });
    }

    // Clicks a quarter of the width right of centre, a spot onlyThePillTakesClicks shows to be on
    // the pill.
    void clickPill() { QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center() + QPoint(toggle->width() / 4, 0)); }

    QWidget page;
    ToggleSwitch *toggle;
    QList<bool> changes;
    // What the key held when each change action ran.
    QList<bool> storedAtChange;
    QList<bool> userFlips;
    int appearances = 0;
};

} // namespace

class ToggleSwitchTest : public QObject {
    Q_OBJECT
private slots:
    // A new store for every test function, so values written by one test never reach the next.
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void initialValueRunsNoChangeAction()
    {
        // The key starts true: the switch is checked with no change recorded, and showing the page
        // gives one appearance.
        Setting<bool> setting(QStringLiteral("CustomDockEnabled"), true, *m_defaults);
        TogglePage page(setting);
        page.page.show();
        QVERIFY(page.toggle->isChecked());
        QCOMPARE(page.changes, QList<bool>());
        QCOMPARE(page.appearances, 1);
    }

    void userFlipWritesAndRunsTheActionEachTime()
    {
        Setting<bool> setting(QStringLiteral("CustomDockEnabled"), false, *m_defaults);
        TogglePage page(setting);
        page.page.show();
        page.clickPill();
        QCOMPARE(setting.value(), true);
        page.clickPill();
        QCOMPARE(setting.value(), false);
        QCOMPARE(page.changes, QList<bool>({true, false}));
        // The key is written before the action runs, so an action that reads
        // it, or posts to someone who does, sees the new value.
        QCOMPARE(page.storedAtChange, QList<bool>({true, false}));
        QCOMPARE(page.userFlips, QList<bool>({true, false}));
    }

    void storedChangeRunsTheActionButIsNoUserFlip()
    {
        Setting<bool> setting(QStringLiteral("CustomDockEnabled"), false, *m_defaults);
        TogglePage page(setting);
        page.page.show();
        // A write from code, not a click: changed fires with true, clicked does not.
        setting.setValue(true);
        QVERIFY(page.toggle->isChecked());
        QCOMPARE(page.changes, QList<bool>({true}));
        QCOMPARE(page.userFlips, QList<bool>());
    }

    void hiddenPageRunsNoActionAndAppearsAgain()
    {
        Setting<bool> setting(QStringLiteral("CustomDockEnabled"), false, *m_defaults);
        TogglePage page(setting);
        page.page.show();
        page.page.hide();
        // The key changes while the page is hidden. The switch still follows it, but no change
        // action runs, either then or when the page is shown again.
        setting.setValue(true);
        QVERIFY(page.toggle->isChecked());
        QCOMPARE(page.changes, QList<bool>());
        page.page.show();
        QCOMPARE(page.appearances, 2);
        QCOMPARE(page.changes, QList<bool>());
    }

    void onlyThePillTakesClicks()
    {
        Setting<bool> setting(QStringLiteral("CustomDockEnabled"), false, *m_defaults);
        auto *toggle = new ToggleSwitch;
        Bindings::bind(toggle, setting);
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        layout->addWidget(toggle);
        // Expanding stretches the switch to the 400 px holder, so a click 2 px from the left edge
        // misses the pill and one 4 px from the right edge hits it.
        toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        holder.resize(400, 60);
        holder.show();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(2, toggle->height() / 2));
        QCOMPARE(setting.value(), false);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(toggle->width() - 4, toggle->height() / 2));
        QCOMPARE(setting.value(), true);
    }

private:
    std::unique_ptr<TemporaryDefaults> m_defaults;
};

VANTREL_TEST(ToggleSwitchTest)
#include "ToggleSwitchTest.moc"
