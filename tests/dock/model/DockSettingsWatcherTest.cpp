#include "dock/model/DockSettingsWatcher.h"
#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Keys::DockEffects)

class DockSettingsWatcherTest : public QObject {
    Q_OBJECT
private slots:
    // The changes of one turn of the event loop come as one notice of
    // everything they affect, on the next turn; keys that affect nothing add nothing.
    void oneNoticePerTurn_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<Keys::DockEffects>("effects");
        using enum Keys::DockEffect;
        QTest::newRow("clock keys") << QVariantMap{{"CustomDockTimeColor", "#00ff00"}, {"CustomDockTimeIsItalic", true}}
                                    << Keys::DockEffects(Clock);
        QTest::newRow("a sound and the look") << QVariantMap{{"CustomDockIconHoverPlaySound", true}, {"CustomDockOpacity", 0.9}}
                                              << Keys::DockEffects(Background);
        QTest::newRow("rows and reveal") << QVariantMap{{"CustomDockShowTrash", false}, {"CustomDockDebounceTime", 0.5}}
                                         << (Rows | Layout | Frames | Reveal);
    }

    void oneNoticePerTurn()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(Keys::DockEffects, effects);
        TemporaryDefaults defaults;
        DockSettingsWatcher watcher(defaults);
        QSignalSpy spy(&watcher, &DockSettingsWatcher::changed);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            defaults.setValue(it.key(), it.value());
        QCOMPARE(spy.count(), 0);
        QVERIFY(spy.wait(20000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<Keys::DockEffects>(), effects);
    }

    // Each key is wired to the signals of the groups its declaration names,
    // at once, and to no other: a part of the dock that follows a group
    // hears of every key declared in it.
    void aKeyFiresItsGroupsAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        for (const Keys::KeyInfo &key : Keys::customDockKeys())
            QTest::newRow(qPrintable(key.name)) << key.name;
    }

    void aKeyFiresItsGroupsAtOnce()
    {
        QFETCH(QString, key);
        const Keys::KeyInfo &info = *Keys::keyInfo(key);
        TemporaryDefaults defaults;
        DockSettingsWatcher watcher(defaults);
        using enum Keys::DockEffect;
        const QList<std::pair<Keys::DockEffect, void (DockSettingsWatcher::*)()>> groups{
            {Background, &DockSettingsWatcher::backgroundChanged}, {IconShape, &DockSettingsWatcher::iconShapeChanged},
            {Indicator, &DockSettingsWatcher::indicatorChanged}, {Badge, &DockSettingsWatcher::badgeChanged},
            {Hover, &DockSettingsWatcher::hoverChanged}, {Trash, &DockSettingsWatcher::trashChanged},
            {Reveal, &DockSettingsWatcher::revealChanged}, {Frames, &DockSettingsWatcher::framesChanged}};
        Keys::DockEffects fired;
        for (const auto &[group, signal] : groups)
            QObject::connect(&watcher, signal, &watcher, [&fired, group = group] { fired |= group; });

        // A value of the key's type other than its default.
        QVariant value;
        switch (info.defaultValue.typeId()) {
        case QMetaType::Bool:
            value = !info.defaultValue.toBool();
            break;
        case QMetaType::QString:
            value = info.defaultValue.toString() + QStringLiteral(" changed");
            break;
        default:
            value = info.range ? info.range->minimum + (info.range->maximum - info.range->minimum) / 3
                               : info.defaultValue.toDouble() + 1;
        }
        defaults.setValue(key, value);
        const Keys::DockEffects atOnce = Background | IconShape | Indicator | Badge | Hover | Trash | Reveal | Frames;
        QCOMPARE(fired, info.effects & atOnce);
    }

    // A preset writes dozens of keys at once.
    void aPresetIsOneNotice()
    {
        TemporaryDefaults defaults;
        DockSettingsWatcher watcher(defaults);
        QSignalSpy spy(&watcher, &DockSettingsWatcher::changed);
        applyCustomDockPreset(CustomDockPresets::all().first(), defaults);
        QVERIFY(spy.wait(20000));
        QCOMPARE(spy.count(), 1);
        QVERIFY(spy.first().first().value<Keys::DockEffects>() & Keys::DockEffect::Rows);
    }
};

VANTREL_TEST(DockSettingsWatcherTest)

#include "DockSettingsWatcherTest.moc"
