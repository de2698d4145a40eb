#include "DockViewFixture.h"

#include "dock/clock/DockClock.h"
#include "dock/icons/DockIconView.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"
#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

namespace {

// What one settings change made the dock do.
enum Effect {
    Rebuild = 1,     // the rows were made again from the items
    Layout = 2,      // the view placed its content again
    ViewPaint = 4,   // the dock view painted
    IconPaint = 8,   // an application icon painted
    ClockPaint = 16, // the clock painted
};

struct Counts {
    int rebuilds = 0;
    int layouts = 0;
};

// The dock's clock, counting the view's layout passes: each one measures it.
class MeasuredClock : public DockClock {
public:
    MeasuredClock(const DockViewServices &services, Counts &counts, QWidget *parent)
        : DockClock(services, parent), m_counts(counts)
    {
    }
    QSize sizeHint() const override
    {
        ++m_counts.layouts;
        return DockClock::sizeHint();
    }

private:
    Counts &m_counts;
};

// A shelf that counts the row rebuilds: each one asks for the shelf's files once.
class CountingShelf : public DockShelf {
public:
    explicit CountingShelf(Counts &counts)
        : m_counts(counts)
    {
    }
    QList<QUrl> files() const override
    {
        ++m_counts.rebuilds;
        return {};
    }

private:
    Counts &m_counts;
};

// Parts whose clock counts its layouts.
class CountingParts : public DockPartFactory {
public:
    explicit CountingParts(Counts &counts)
        : m_counts(counts)
    {
    }
    QWidget *createClockView(const DockViewServices &services, QWidget *parent) override
    {
        return new MeasuredClock(services, m_counts, parent);
    }

private:
    Counts &m_counts;
};

// Counts the paint events of the dock view, its application icons and its clock.
class Paints : public QObject {
public:
    explicit Paints(QWidget *view)
        : m_view(view)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !widget || widget->window() != m_view)
            return false;
        if (widget == m_view)
            view = true;
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<DockIconView *>(w))
                icon = true;
            if (qobject_cast<DockClock *>(w))
                clock = true;
        }
        return false;
    }

    bool view = false;
    bool icon = false;
    bool clock = false;

private:
    QWidget *m_view;
};

// Lets every queued call, deferred rebuild and repaint run.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class DockSettingEffectsTest : public QObject {
    Q_OBJECT
private slots:
    void everyDockKeyHasARow();
    void changeOfOneKey_data();
    void changeOfOneKey();
    void aPresetRebuildsTheRowsOnce();
};

namespace {

struct Row {
    const char *key;
    QVariant value;
    int effects;
};

const QList<Row> &rows()
{
    static const QList<Row> table{
        {"CustomDock", true, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockPosition", QStringLiteral("Top Center"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockMirrorDisplay", false, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockOffset", 40.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockFullWidth", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockWidthMultiplier", 1.5, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockAppAlignment", QStringLiteral("Left"), Layout | ViewPaint | ClockPaint},
        {"CustomDockTimeAlignment", QStringLiteral("Right"), Layout | ViewPaint | IconPaint},
        {"CustomDockOpacity", 0.8, ViewPaint | IconPaint | ClockPaint}, // narrowed: the look only: nothing moves
        {"CustomDockCornerRadius", 8.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockAppSpacing", 12.0, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconSize", 48.0, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockBackgroundColor", QStringLiteral("#336699"), ViewPaint | IconPaint | ClockPaint}, // narrowed: the look only: nothing moves
        {"CustomDockBlendBackground", false, ViewPaint | IconPaint | ClockPaint}, // narrowed: the look only: nothing moves
        {"CustomDockShowBorderAroundDock", false, ViewPaint | IconPaint | ClockPaint}, // narrowed: the look only: nothing moves
        {"CustomDockCircularIcons", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockOpenAppsIndicator", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOpenAppsIndicatorColor", QStringLiteral("#ff0000"), ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockOpenAppsIndicatorFullBrightness", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockRectangularOpenAppsIndicator", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockInvertedFocusedOpenAppsIndicator", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockShowTime", false, Rebuild | Layout | ViewPaint | IconPaint},
        {"CustomDockShowDate", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockClockStyle", QStringLiteral("analog"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeColor", QStringLiteral("#00ff00"), Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockColonInsteadOfDot", true, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockUse12HourFormat", true, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeFontSizeAdjustment", 4.0, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeLetterSpacing", 2.0, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeFontWeight", QStringLiteral("Bold"), Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeFontDesign", QStringLiteral("Monospaced"), Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeIsItalic", true, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeIsUppercase", true, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockTimeTextShadow", true, Layout | ViewPaint | ClockPaint}, // narrowed: the clock only: no icon repaints
        {"CustomDockShowTrash", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowNotifications", false, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockShowLaunchpad", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowPersistentAppsAfterOpen", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOnlyShowPersistentApps", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockSeparatePersistentAndOpenAppsWithDivider", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTemporaryFilesCount", qint64(3), 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockRevealOnHover", true, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockRevealModifierKey", QStringLiteral("Control"), 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockDebounceTime", 0.5, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockHideShowAnimationDuration", 0.4, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockReserveScreenSpace", true, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockReservedScreenSpaceMultiplier", 1.5, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockIconHoverAnimation", QStringLiteral("Bounce"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverAnimationDuration", 0.3, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockIconHoverAnimationIntensity", 1.5, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockIconHoverBackdropShape", QStringLiteral("circle"), ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockIconHoverPlaySound", true, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockIconClickPlaySound", true, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockIconHoverSoundVolume", 0.9, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockShowAppNameHoverLabel", false, 0}, // narrowed: read by the windows, the reveal or a sound only
        {"CustomDockShowTrashBackground", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTrashIcon", QStringLiteral("Classic"), 0}, // narrowed: the trash can's own view only, a placeholder here
        {"CustomDockTrashSize", 0.8, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTrashBackgroundTheme", QStringLiteral("Light"), 0}, // narrowed: the trash can's own view only, a placeholder here
        {"CustomDockNotificationBadgeSize", QStringLiteral("Large"), ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockNotificationBadgePosition", QStringLiteral("Top Left"), ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockNotificationBadgeColor", QStringLiteral("Blue"), ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockNotificationBadgeBoldFont", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockNotificationBadgeSquareIcon", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
        {"CustomDockNotificationBadgeBorder", true, ViewPaint | IconPaint}, // narrowed: the icons only: the clock does not repaint
    };
    return table;
}

} // namespace

// A dock key left out of the table would go unchecked.
void DockSettingEffectsTest::everyDockKeyHasARow()
{
    QSet<QString> tabled;
    for (const Row &row : rows())
        tabled.insert(QString::fromLatin1(row.key));
    for (const Keys::KeyInfo &key : Keys::customDockKeys())
        QVERIFY2(tabled.contains(key.name), qPrintable(key.name));
}

void DockSettingEffectsTest::changeOfOneKey_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("effects");
    for (const Row &row : rows())
        QTest::newRow(row.key) << row.value << row.effects;
}

void DockSettingEffectsTest::changeOfOneKey()
{
    QFETCH(QVariant, value);
    QFETCH(int, effects);
    const QString key = QString::fromLatin1(QTest::currentDataTag());

    DockViewFixture fixture;
    fixture.pin(QStringLiteral("Mail"));
    fixture.run(QStringLiteral("Mail"));
    fixture.run(QStringLiteral("Terminal"));
    Counts counts;
    DockView view(fixture.services(), fixture.items(), {}, std::make_unique<CountingParts>(counts),
                  std::make_unique<CountingShelf>(counts));
    view.resize(1000, 66);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.appList()->appIcons().size(), 2);
    settle();

    counts = {};
    Paints paints(&view);
    fixture.defaults.setValue(key, value);
    settle();

    const int observed = (counts.rebuilds > 0 ? Rebuild : 0) | (counts.layouts > 0 ? Layout : 0)
        | (paints.view ? ViewPaint : 0) | (paints.icon ? IconPaint : 0) | (paints.clock ? ClockPaint : 0);
    QCOMPARE(observed, effects);
}

// A preset writes dozens of keys in one go: the dock makes its rows once and
// lays them out a few times, not once per key. (Its clock may be made anew,
// which is measured once more.)
void DockSettingEffectsTest::aPresetRebuildsTheRowsOnce()
{
    DockViewFixture fixture;
    fixture.pin(QStringLiteral("Mail"));
    Counts counts;
    DockView view(fixture.services(), fixture.items(), {}, std::make_unique<CountingParts>(counts),
                  std::make_unique<CountingShelf>(counts));
    view.resize(1000, 66);
    view.show();
    settle();

    counts = {};
    fixture.defaults.setValue(Keys::customDockShowTrash.key(), false);
    settle();
    const Counts oneKey = counts;

    counts = {};
    for (const CustomDockPreset &preset : CustomDockPresets::all())
        applyCustomDockPreset(preset, fixture.defaults);
    settle();
    QCOMPARE(counts.rebuilds, 1);
    QVERIFY2(counts.layouts <= 2 * oneKey.layouts,
             qPrintable(QStringLiteral("%1 layout passes, one key %2").arg(counts.layouts).arg(oneKey.layouts)));
}

VANTREL_TEST(DockSettingEffectsTest)

#include "DockSettingEffectsTest.moc"
