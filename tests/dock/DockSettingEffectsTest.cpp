/*
 * Checks, for each dock settings key, exactly which reactions a single change of it causes in a
 * shown DockView: a row rebuild, a relayout, and paints of the view, an application icon and the
 * clock. Rebuilds and layouts are counted through a DockExtrasFactory: its shelfFiles() and its
 * clock's sizeHint() increment a shared Counts. Paints are caught by an application-wide event
 * filter. rows() holds one value and one expected effect mask per key, and everyDockKeyHasARow
 * ties that table to Keys::customDockKeys(). Each data row lets the dock settle, clears the
 * counts, sets one key, settles again and compares the two masks.
 */
#include "DockViewFixture.h"

#include "dock/clock/DockClock.h"
#include "dock/icons/DockIconView.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

namespace {

// What one settings change made the dock do.
enum Effect {
    // Each effect is a distinct power of two, so effects combine with | into one mask, and
    // observed and expected masks compare as plain ints.
    Rebuild = 1,     // the rows were made again from the items
    Layout = 2,      // the view placed its content again
    ViewPaint = 4,   // the dock view painted
    IconPaint = 8,   // an application icon painted
    ClockPaint = 16, // the clock painted
};

// Shared by reference with the extras and the clock they create, so resetting it by assignment in
// the test is seen by both.
struct Counts {
    int rebuilds = 0;
    int layouts = 0;
};

// The dock's clock, counting the view's layout passes: each one measures it.
class MeasuredClock : public DockClock {
public:
    // Holds a reference to counts, which must outlive the clock.
    MeasuredClock(const DockViewServices &services, Counts &counts, QWidget *parent)
        : DockClock(services, parent), m_counts(counts)
    {
    }
    QSize sizeHint() const override
    {
        // Counting works inside a const method because m_counts is a reference. Every call adds
        // one, whoever the caller is, and the test only checks whether the count is above zero.
        ++m_counts.layouts;
        return DockClock::sizeHint();
    }

private:
    Counts &m_counts;
};

// Extras that count the row rebuilds: each one asks for the shelf's files once.
class CountingExtras : public DockExtrasFactory {
public:
    explicit CountingExtras(Counts &counts)
        : m_counts(counts)
    {
    }
    QList<QUrl> shelfFiles() const override
    {
        // Returns no files; only the fact of the call is used.
        ++m_counts.rebuilds;
        return {};
    }
    QWidget *createClockView(const Context &context, QWidget *parent) override
    {
        // Passes the shared counts on, so the clock created here also adds to them; the new clock
        // is given the parent it is created for.
        return new MeasuredClock(context.services, m_counts, parent);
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
        // Watches every object in the application, so paints of child widgets are seen too; Qt
        // removes the filter when this object is destroyed.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only paint events of widgets inside the watched window count, and false is returned
        // everywhere so each event still reaches its widget.
        if (event->type() != QEvent::Paint || !widget || widget->window() != m_view)
            return false;
        if (widget == m_view)
            view = true;
        // Walks up the parent chain, so a paint of any descendant of an icon or of the clock
        // counts as that icon or clock painting.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<DockIconView *>(w))
                icon = true;
            if (qobject_cast<DockClock *>(w))
                clock = true;
        }
        return false;
    }

    // Each flag is only ever set, never cleared, and means that at least one such paint happened.
    bool view = false;
    bool icon = false;
    bool clock = false;

private:
    QWidget *m_view;
};

// Lets every queued call, deferred rebuild and repaint run.
void settle()
{
    // Several passes, so that work posted during one pass, such as a repaint requested by a
    // deferred rebuild, also gets to run.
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
};

namespace {

// One table entry: the key, the value written to it, and the mask of effects expected from that
// write.
struct Row {
    const char *key;
    QVariant value;
    int effects;
};

const QList<Row> &rows()
{
    // Built once on first use. Its order becomes the order of the data rows, and each key becomes
    // the tag of its row.
    static const QList<Row> table{
        {"CustomDock", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockPosition", QStringLiteral("Top Center"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockMirrorDisplay", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOffset", 40.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockFullWidth", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockWidthMultiplier", 1.5, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockAppAlignment", QStringLiteral("Left"), Layout | ViewPaint | ClockPaint},
        {"CustomDockTimeAlignment", QStringLiteral("Right"), Layout | ViewPaint | IconPaint},
        {"CustomDockOpacity", 0.8, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockCornerRadius", 8.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockAppSpacing", 12.0, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconSize", 48.0, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockBackgroundColor", QStringLiteral("#336699"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockBlendBackground", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowBorderAroundDock", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockCircularIcons", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOpenAppsIndicator", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOpenAppsIndicatorColor", QStringLiteral("#ff0000"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOpenAppsIndicatorFullBrightness", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockRectangularOpenAppsIndicator", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockInvertedFocusedOpenAppsIndicator", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowTime", false, Rebuild | Layout | ViewPaint | IconPaint},
        {"CustomDockShowDate", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockClockStyle", QStringLiteral("analog"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeColor", QStringLiteral("#00ff00"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockColonInsteadOfDot", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockUse12HourFormat", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeFontSizeAdjustment", 4.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeLetterSpacing", 2.0, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeFontWeight", QStringLiteral("Bold"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeFontDesign", QStringLiteral("Monospaced"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeIsItalic", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeIsUppercase", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTimeTextShadow", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowTrash", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowNotifications", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowLaunchpad", false, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowPersistentAppsAfterOpen", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockOnlyShowPersistentApps", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockSeparatePersistentAndOpenAppsWithDivider", true, Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTemporaryFilesCount", qint64(3), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockRevealOnHover", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockRevealModifierKey", QStringLiteral("Control"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockDebounceTime", 0.5, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockHideShowAnimationDuration", 0.4, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockReserveScreenSpace", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockReservedScreenSpaceMultiplier", 1.5, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverAnimation", QStringLiteral("Bounce"), Rebuild | Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverAnimationDuration", 0.3, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverAnimationIntensity", 1.5, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverBackdropShape", QStringLiteral("circle"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverPlaySound", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconClickPlaySound", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockIconHoverSoundVolume", 0.9, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowAppNameHoverLabel", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockShowTrashBackground", false, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTrashIcon", QStringLiteral("Classic"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTrashSize", 0.8, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockTrashBackgroundTheme", QStringLiteral("Light"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgeSize", QStringLiteral("Large"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgePosition", QStringLiteral("Top Left"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgeColor", QStringLiteral("Blue"), Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgeBoldFont", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgeSquareIcon", true, Layout | ViewPaint | IconPaint | ClockPaint},
        {"CustomDockNotificationBadgeBorder", true, Layout | ViewPaint | IconPaint | ClockPaint},
    };
    return table;
}

} // namespace

// A dock key left out of the table would go unchecked.
void DockSettingEffectsTest::everyDockKeyHasARow()
{
    // Only keys missing from the table are reported; table rows for keys outside customDockKeys()
    // pass unnoticed.
    QSet<QString> tabled;
    for (const Row &row : rows())
        tabled.insert(QString::fromLatin1(row.key));
    // Fails on the first dock key without a row and prints that key's name.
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
    // This relies on every tag being exactly a key name.
    const QString key = QString::fromLatin1(QTest::currentDataTag());

    DockViewFixture fixture;
    // Pinning and running Mail and running Terminal give the two icons checked below, so icon
    // paints can be observed.
    fixture.pin(QStringLiteral("Mail"));
    fixture.run(QStringLiteral("Mail"));
    fixture.run(QStringLiteral("Terminal"));
    Counts counts;
    DockView view(fixture.services(), std::make_unique<CountingExtras>(counts));
    view.resize(1000, 66);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.appList()->appIcons().size(), 2);
    // Lets start-up rebuilds, layouts and paints finish before anything is counted.
    settle();

    // The reset happens after start-up, so only the reactions to the one key change are counted.
    counts = {};
    // The filter is installed only now, so start-up paints are not recorded.
    Paints paints(&view);
    fixture.defaults.setValue(key, value);
    settle();

    // Any count above zero sets its bit; for example, a rebuild with a layout and a view paint,
    // but no icon or clock paint, gives 1 | 2 | 4 = 7.
    const int observed = (counts.rebuilds > 0 ? Rebuild : 0) | (counts.layouts > 0 ? Layout : 0)
        | (paints.view ? ViewPaint : 0) | (paints.icon ? IconPaint : 0) | (paints.clock ? ClockPaint : 0);
    // The masks are compared exactly, so an extra effect fails the row just as a missing one does.
    QCOMPARE(observed, effects);
}

VANTREL_TEST(DockSettingEffectsTest)

#include "DockSettingEffectsTest.moc"
