#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const CustomDockPreset &preset(const QString &title)
{
    for (const CustomDockPreset &preset : CustomDockPresets::all()) {
        if (preset.title == title)
            return preset;
    }
    qFatal("no preset %s", qPrintable(title));
}

} // namespace

class CustomDockPresetsTest : public QObject {
    Q_OBJECT
private slots:
    void cards()
    {
        QStringList titles;
        QList<int> numbers;
        for (const CustomDockPreset &preset : CustomDockPresets::all()) {
            titles << preset.title;
            numbers << preset.number;
            QVERIFY(preset.accentColor().isValid());
            QCOMPARE(preset.values.constFirst().first, QStringLiteral("CustomDock"));
        }
        QCOMPARE(titles, (QStringList{"macOS", "Windows", "Chrome OS", "Vantrel"}));
        QCOMPARE(numbers, (QList<int>{0, 1, 3, 2}));
    }

    void columns_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("hoverAnimation");
        QTest::addColumn<QVariant>("backdropShape");
        QTest::newRow("macOS") << "macOS" << 30 << "Enlarge" << QVariant();
        QTest::newRow("Windows") << "Windows" << 39 << "None" << QVariant();
        QTest::newRow("Chrome OS") << "Chrome OS" << 40 << "Backdrop" << QVariant(QStringLiteral("circle"));
        QTest::newRow("Vantrel") << "Vantrel" << 39 << "Shadow" << QVariant();
    }

    void columns()
    {
        QFETCH(QString, title);
        QFETCH(int, count);
        QFETCH(QString, hoverAnimation);
        QFETCH(QVariant, backdropShape);

        TemporaryDefaults defaults;
        defaults.setValue(QStringLiteral("CustomDockIconHoverBackdropShape"), QStringLiteral("square"));
        defaults.setValue(QStringLiteral("CustomDockTrashSize"), 0.7);
        QSignalSpy changes(&defaults, &UserDefaults::changed);
        applyCustomDockPreset(preset(title), defaults);

        QCOMPARE(preset(title).values.size(), count);
        QCOMPARE(changes.constFirst().constFirst().toString(), QStringLiteral("CustomDock"));
        QCOMPARE(Setting<bool>(Keys::customDock)(), true);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverAnimation)(), hoverAnimation);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverBackdropShape)(),
                 backdropShape.isValid() ? backdropShape.toString() : QStringLiteral("square"));
        // Keys outside the preset keep their values; none of them is ever written.
        QCOMPARE(Setting<double>(Keys::customDockTrashSize)(), 0.7);
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockRevealOnHover")));
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockReserveScreenSpace")));
    }

    // Windows, then macOS: the clock font Windows wrote stays, the clock goes off.
    void laterPresetKeepsWhatItLeavesOut()
    {
        TemporaryDefaults defaults;
        applyCustomDockPreset(preset(QStringLiteral("Windows")), defaults);
        applyCustomDockPreset(preset(QStringLiteral("macOS")), defaults);
        QCOMPARE(Setting<QString>(Keys::customDockTimeFontWeight)(), QStringLiteral("Light"));
        QCOMPARE(Setting<double>(Keys::customDockTimeLetterSpacing)(), 1.0);
        QCOMPARE(Setting<bool>(Keys::customDockColonInsteadOfDot)(), true);
        QCOMPARE(Setting<bool>(Keys::customDockShowTime)(), false);
        QCOMPARE(Setting<double>(Keys::customDockIconSize)(), 64.0);
    }

    // An override replaces a value the preset writes and adds no key it leaves out.
    void overrides()
    {
        TemporaryDefaults defaults;
        const QHash<QString, QVariant> circle{{QStringLiteral("CustomDockIconHoverBackdropShape"), QStringLiteral("Circle")}};
        applyCustomDockPreset(preset(QStringLiteral("Chrome OS")), defaults, circle);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverBackdropShape)(), QStringLiteral("Circle"));

        TemporaryDefaults other;
        applyCustomDockPreset(preset(QStringLiteral("Windows")), other, circle);
        QVERIFY(!other.contains(QStringLiteral("CustomDockIconHoverBackdropShape")));
    }
};

VANTREL_TEST(CustomDockPresetsTest)
#include "CustomDockPresetsTest.moc"
