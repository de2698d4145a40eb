/*
 * Drives DockView end to end over a DockViewFixture. It covers the model's row order, the clock
 * slot's size, scrolling of long rows, placement at each screen edge, reuse of icon widgets across
 * rebuilds, clicks, drops, context menus and rendering. The anonymous namespace supplies items and
 * a short text form of the model, plus a helper that shows a sized view. It also holds shelf and
 * factory subclasses that the DockView constructor takes in place of its defaults. Most tests
 * write keys into fixture.defaults before building the view, then flush posted events so deferred
 * rebuilds and layouts have run before anything is checked.
 */
#include "DockViewFixture.h"

#include "dock/clock/DockClock.h"
#include "dock/drawing/NotificationBadge.h"
#include "dock/icons/AppIconView.h"
#include "dock/model/DockItemFeed.h"
#include "items/FolderManager.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockScrollArea.h"
#include "dock/view/DockView.h"
#include "dock/view/FileDropZone.h"
#include "items/DockApplications.h"
#include "items/SettingsKeys.h"
#include "platform/look/Appearance.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace std::chrono_literals;

namespace {

// "Spacer" stands for the item of a pinned spacer.
AppInfo item(const QString &name)
{
    // The last field marks the item as a spacer. Only the exact, case-sensitive name "Spacer" sets
    // it, so "spacer" or "Mail" give ordinary applications.
    return AppInfo{name, {}, {}, {}, name == QLatin1String("Spacer")};
}

// The model's rows in short: an application by its name, "_" a spacer, "|"
// a divider, "T" the trash can, "F" a folder, "S" a shelf file.
QString describe(const DockItemModel &model)
{
    // One token per item in model order; theModelListsTheRow compares the joined string with its
    // expected column.
    QStringList rows;
    for (const DockItem &item : model.items()) {
        // The switch has no default, so an item whose kind has no case here adds no token and
        // shortens the string.
        switch (item.id.kind) {
        case DockItemKind::Application:
            rows << item.name;
            break;
        case DockItemKind::Spacer:
            rows << QStringLiteral("_");
            break;
        case DockItemKind::Divider:
            rows << QStringLiteral("|");
            break;
        case DockItemKind::Trash:
            rows << QStringLiteral("T");
            break;
        case DockItemKind::Folder:
            rows << QStringLiteral("F");
            break;
        case DockItemKind::ShelfFile:
            rows << QStringLiteral("S");
            break;
        }
    }
    // Tokens are joined by single spaces, so n items give n - 1 spaces; theModelListsTheRow counts
    // spaces to check the views' entry total.
    return rows.join(u' ');
}

// Builds and shows a view over the fixture. live goes unchanged to both fixture.services and
// fixture.items.
std::unique_ptr<DockView> dock(DockViewFixture &fixture, bool live = false)
{
    auto view = std::make_unique<DockView>(fixture.services(live), fixture.items(live));
    // The orientation is read from the constructed view, so a position key must be written to
    // defaults before calling this. The size is 66 across and 900 or 1000 along.
    view->resize(view->isVertical() ? QSize(66, 900) : QSize(1000, 66));
    view->show();
    return view;
}

// A shelf holding whatever the test puts on it.
class ListedShelf : public DockShelf {
public:
    // The files are given at construction, and the list can also be filled later through listed.
    explicit ListedShelf(QList<QUrl> files = {})
        : listed(std::move(files))
    {
    }
    QList<QUrl> listed;
    // Returns listed as it is when the view asks. A test may therefore set listed after
    // construction but before the view reads it, as equalEntriesLeaveNoStrayWidgets does.
    QList<QUrl> files() const override { return listed; }
};

// Takes file drops.
class DropShelf : public DockShelf {
public:
    QList<QUrl> dropped;
    // Any drop carrying URLs is taken, whatever the drop action. The action rules tested in
    // aDraggedFileShowsTheDropZoneAndIsCopied come from the view.
    bool takesDrop(const QMimeData *data) const override { return data->hasUrls(); }
    // Appends rather than replaces, so each drop adds its URLs and a test can compare the whole
    // list afterwards.
    void handleFileDrop(const QMimeData *data) override { dropped += data->urls(); }
};

// Shows the drop zone over the dock.
class DropParts : public DockPartFactory {
public:
    // The bool argument is ignored; each call gives a new FileDropZone parented to the given
    // widget, which the test then finds with findChild.
    QWidget *createDropZone(bool, QWidget *parent) override { return new FileDropZone(parent); }
};

// Every application has a menu with one entry.
class MenuItemViews : public DockItemViewFactory {
public:
    // Each call builds a fresh menu parented to the given widget;
    // hoverFollowsThePointerAfterAContextMenu later finds it among the icon's children.
    QMenu *createApplicationMenu(const AppInfo &, const DockViewServices &, QWidget *parent) override
    {
        auto *menu = new QMenu(parent);
        menu->addAction(QStringLiteral("Open"));
        return menu;
    }
};

// Runs the view's animations (the drop zone's fades) to their end.
void finishAnimations(QWidget &view)
{
    // Setting each animation to its total duration ends it at once, without waiting on timers, so
    // whatever a finished fade does happens now.
    for (QPropertyAnimation *animation : view.findChildren<QPropertyAnimation *>())
        animation->setCurrentTime(animation->totalDuration());
    // Objects scheduled for deletion when a fade ends go only on DeferredDelete. Flushing those
    // events makes a later findChild stop seeing the drop zone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each case makes its own fixture and view, so settings written in one case never reach another.
class DockViewTest : public QObject {
    Q_OBJECT
private slots:
    // The model lists the row as the view shows it: applications and
    // spacers in order, the divider after the last pinned one, then the
    // trash can, the folders and three files of the shelf, each group after
    // a divider but the trash.
    void theModelListsTheRow_data()
    {
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<bool>("divider");
        QTest::addColumn<bool>("onlyPinned");
        QTest::addColumn<bool>("pinnedAfterOpen");
        QTest::addColumn<bool>("trash");
        // folders is how many folders to add: the first at the home directory, the rest at the
        // filesystem root.
        QTest::addColumn<int>("folders");
        // shelf is how many file URLs the ListedShelf holds; the model shows at most three of
        // them.
        QTest::addColumn<int>("shelf");
        // Uses describe's notation: names, "_" spacer, "|" divider, "T" trash, "F" folder, "S"
        // shelf file.
        QTest::addColumn<QString>("expected");

        // Pinned A and B, running C: the divider follows B, and the trash follows C with no
        // divider before it.
        QTest::newRow("divider after the last pinned")
            << QStringList{"A", "B"} << QStringList{"C"} << true << false << false << true << 0 << 0 << "A B | C T";
        QTest::newRow("divider off")
            << QStringList{"A", "B"} << QStringList{"C"} << false << false << false << true << 0 << 0 << "A B C T";
        // With only pinned apps shown, C drops out, and with nothing running after the pinned ones
        // no divider is drawn.
        QTest::newRow("only pinned: no divider")
            << QStringList{"A", "B"} << QStringList{"C"} << true << true << false << true << 0 << 0 << "A B T";
        QTest::newRow("nothing pinned: no divider")
            << QStringList{} << QStringList{"A", "B"} << true << false << false << false << 0 << 0 << "A B";
        // With pinned apps after open ones, C leads and A follows. The divider still comes after
        // the last pinned item, which now ends the row.
        QTest::newRow("pinned after open: divider at the end")
            << QStringList{"A"} << QStringList{"C"} << true << false << true << false << 0 << 0 << "C A |";
        // The spacer takes a pinned slot, so the divider follows it rather than A.
        QTest::newRow("a spacer counts as pinned")
            << QStringList{"A", "Spacer"} << QStringList{"C"} << true << false << false << false << 0 << 0
            << "A _ | C";
        // Two folders follow the trash as one group behind their own divider: "A T | F F".
        QTest::newRow("folders after the trash")
            << QStringList{} << QStringList{"A"} << false << false << false << true << 2 << 0 << "A T | F F";
        // Five files give three S entries. With no applications and no trash, the shelf's divider
        // opens the row.
        QTest::newRow("five shelf files show three")
            << QStringList{} << QStringList{} << false << false << false << false << 0 << 5 << "| S S S";
    }

    void theModelListsTheRow()
    {
        QFETCH(QStringList, pinned);
        QFETCH(QStringList, running);
        QFETCH(bool, divider);
        QFETCH(bool, onlyPinned);
        QFETCH(bool, pinnedAfterOpen);
        QFETCH(bool, trash);
        QFETCH(int, folders);
        QFETCH(int, shelf);
        QFETCH(QString, expected);

        DockViewFixture fixture;
        for (const QString &name : pinned) {
            // "Spacer" adds a pinned spacer entry instead of pinning an application of that name.
            if (name == QLatin1String("Spacer"))
                fixture.included.addSpacer();
            else
                fixture.pin(name);
        }
        for (const QString &name : running)
            fixture.run(name);
        fixture.defaults.setValue(Keys::customDockSeparatePersistentAndOpenAppsWithDivider.key(), divider);
        fixture.defaults.setValue(Keys::customDockOnlyShowPersistentApps.key(), onlyPinned);
        fixture.defaults.setValue(Keys::customDockShowPersistentAppsAfterOpen.key(), pinnedAfterOpen);
        fixture.defaults.setValue(Keys::customDockShowTrash.key(), trash);
        // Only the first folder points at home; the rest point at the root, so the test does not
        // rely on folders having distinct paths.
        for (int i = 0; i < folders; ++i)
            fixture.folders.addFolder(QStringLiteral("Folder %1").arg(i), i == 0 ? fixture.home.path() : QDir::rootPath(),
                                      QStringLiteral("Blue"));
        QList<QUrl> files;
        for (int i = 0; i < shelf; ++i)
            files << QUrl::fromLocalFile(fixture.home.filePath(QStringLiteral("file %1").arg(i)));

        // The view is never shown: the model and both rows already exist after construction, which
        // is all this test reads.
        DockView view(fixture.services(), fixture.items(), {}, {}, std::make_unique<ListedShelf>(files));
        QCOMPARE(describe(view.items()), expected);

        // The view shows the same row, the applications' part and then the extras.
        QCOMPARE(view.appList()->row()->entries().size() + view.appList()->extrasRow()->entries().size(),
                 expected.count(u' ') + (expected.isEmpty() ? 0 : 1));
    }

    // The digital label keeps its own size: the slot of the clock with the
    // date grows past 160 when the text needs it, so no end of it is cut off.
    void clockLabelIsWhole_data()
    {
        QTest::addColumn<double>("iconSize");
        QTest::addColumn<QString>("weight");
        QTest::newRow("defaults") << 40.0 << "Regular";
        QTest::newRow("icon size 56") << 56.0 << "Regular";
        QTest::newRow("icon size 56, bold") << 56.0 << "Bold";
        QTest::newRow("icon size 64") << 64.0 << "Regular";
        QTest::newRow("icon size 72, heavy") << 72.0 << "Heavy";
    }
    void clockLabelIsWhole()
    {
        QFETCH(double, iconSize);
        QFETCH(QString, weight);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockShowTime.key(), true);
        fixture.defaults.setValue(Keys::customDockShowDate.key(), true);
        fixture.defaults.setValue(Keys::customDockIconSize.key(), iconSize);
        fixture.defaults.setValue(Keys::customDockTimeFontWeight.key(), weight);
        // ClockParts supplies the clock view that is then found as a DockClock under the clock
        // slot. The live services let the scheduler drive its ticks.
        DockView view(fixture.services(true), fixture.items(true), {}, std::make_unique<ClockParts>());
        view.resize(1400, 120);
        view.show();
        // The date joins the time at the first tick.
        fixture.scheduler.advance(1s);
        // Flushes the layout requests that the first tick posted, so the slot's size reflects the
        // longer text.
        QCoreApplication::sendPostedEvents();
        auto *clock = view.clockSlot()->findChild<DockClock *>();
        QVERIFY(clock && clock->isVisible());
        // A comma in the shown text means the date has joined the time.
        QVERIFY(clock->displayedText().contains(u','));
        // The clock is at least as wide as its hint, so the label is not cut at either end; the
        // message gives both numbers.
        QVERIFY2(clock->width() >= clock->sizeHint().width(),
            qPrintable(QStringLiteral("%1 wide, the label needs %2").arg(clock->width()).arg(clock->sizeHint().width())));
        // The clock lies wholly inside its slot, and the slot keeps at least 160 of width while
        // growing past it when needed.
        QVERIFY(view.clockSlot()->rect().contains(clock->geometry()));
        QVERIFY(view.clockSlot()->width() >= 160);
        // The wider slot must push the app list aside, not overlap it.
        QVERIFY(!view.clockSlot()->geometry().intersects(view.appList()->geometry()));
    }

    void runningMatchesTheFirstOfEqualNames()
    {
        // A default RunningApplication has no name, so it must be skipped without matching.
        RunningApplication nameless;
        RunningApplication hidden = FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("first"));
        hidden.hidden = true;
        const RunningApplication shown = FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("second"));
        const QList<RunningApplication> running{nameless, hidden, shown};
        // The hidden "first" entry wins over the shown "second": the match takes the first equal
        // name and does not prefer visible ones.
        QCOMPARE(runningAppMatchingAppInfo(running, item(QStringLiteral("Mail")))->bundleIdentifier,
                 QStringLiteral("first"));
        // The name comparison is case-sensitive, so "mail" matches neither Mail entry.
        QVERIFY(!runningAppMatchingAppInfo(running, item(QStringLiteral("mail"))));
    }

    // At the length the window manager gives the dock, 21 items scroll and 20 do not.
    void longListsScroll_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("scrolls");
        // The threshold is exact: one more icon than 20 tips the row into scrolling at the size
        // hint's length.
        QTest::newRow("20") << 20 << false;
        QTest::newRow("21") << 21 << true;
    }

    void longListsScroll()
    {
        QFETCH(int, count);
        QFETCH(bool, scrolls);
        DockViewFixture fixture;
        for (int i = 0; i < count; ++i)
            fixture.pin(QStringLiteral("App %1").arg(i));
        auto view = dock(fixture);
        // The view is sized to its own hint, the length the window manager gives it, before the
        // scrolling state is read.
        view->resize(view->sizeHint());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(view->appList()->isScrolling(), scrolls);
        QCOMPARE(view->appList()->appIcons().size(), count);
        // Scrolling or not, the app list must end inside the view.
        QVERIFY(view->appList()->geometry().right() <= view->rect().right());
    }

    // A window its display keeps shorter than the dock's content: the
    // applications scroll to the last one, the clock, trash and folders stay whole.
    void aClampedDockScrollsToItsLastItem_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bottom") << "Bottom Center" << QSize(600, 66);
        QTest::newRow("left") << "Left" << QSize(66, 600);
        QTest::newRow("right") << "Right" << QSize(66, 600);
    }

    void aClampedDockScrollsToItsLastItem()
    {
        QFETCH(QString, position);
        QFETCH(QSize, size);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        // Twelve pins and two folders make content longer than 600, so each of these windows
        // clamps the dock.
        for (int i = 0; i < 12; ++i)
            fixture.pin(QStringLiteral("App %1").arg(i));
        fixture.folders.addFolder(QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"));
        fixture.folders.addFolder(QStringLiteral("Play"), QStringLiteral("/"), QStringLiteral("Red"));
        auto view = dock(fixture);
        view->resize(size);
        QCoreApplication::sendPostedEvents();
        const bool vertical = view->isVertical();
        // This is a precondition: the hint must exceed the window along the dock, or the test
        // would not exercise clamping.
        QVERIFY((vertical ? view->sizeHint().height() : view->sizeHint().width())
            > (vertical ? size.height() : size.width()));

        DockScrollArea *area = view->appList()->scrollArea();
        QVERIFY(area);
        QScrollBar *bar = area->alongBar();
        QWidget *viewport = area->viewport();
        // Each -120 notch scrolls toward the end. The cap of 100 turns keeps a bar that never
        // reaches its maximum from looping, and the compare below then fails.
        for (int turn = 0; turn < 100 && bar->value() < bar->maximum(); ++turn) {
            const QPointF at = viewport->rect().center();
            QWheelEvent wheel(
                at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QCOMPARE(bar->value(), bar->maximum());

        // Maps a rect's top-left into the view and keeps its size, which holds because nothing
        // here is scaled.
        const auto onView = [&view](const QWidget *widget, const QRectF &rect) {
            return QRectF(widget->mapTo(view.get(), rect.topLeft().toPoint()), rect.size());
        };
        const QRectF shown = onView(viewport, viewport->rect());
        const QRectF dock = view->dockRect();
        DockItemsRow *row = view->appList()->row();
        const QRectF last = onView(row, row->frameOf(view->appList()->appIcons().last()));
        // The last application must lie both inside the visible viewport and inside the dock, so
        // it can be reached.
        QVERIFY2(shown.contains(last) && dock.contains(last), "the last application is out of reach");

        QVERIFY(view->clockSlot()->isVisible());
        const QRect clock = view->clockSlot()->geometry();
        // Only the along-the-dock edges are checked, since the clock slot may be larger across
        // than the dock.
        QVERIFY(vertical ? clock.top() >= 0 && clock.bottom() < size.height()
                         : clock.left() >= 0 && clock.right() < size.width());
        QVERIFY(!view->clockSlot()->geometry().intersects(view->appList()->geometry()));
        DockItemsRow *extrasRow = view->appList()->extrasRow();
        // Four extras: the trash, a divider and the two folders. None of them sits in the scroll
        // area.
        QCOMPARE(extrasRow->entries().size(), 4);
        for (const DockItemsRow::Entry &entry : extrasRow->entries()) {
            const QRectF frame = onView(extrasRow, extrasRow->frameOf(entry.widget));
            // Each extra is visible, lies inside the dock and does not overlap the scrolled
            // viewport; a failure names the widget's class.
            QVERIFY2(entry.widget->isVisible() && dock.contains(frame) && !shown.intersects(frame),
                entry.widget->metaObject()->className());
        }

        // Given room again, the row stops scrolling and shows the dock's own
        // background between its icons.
        view->resize(view->sizeHint());
        QCoreApplication::sendPostedEvents();
        // Resized to its hint, the row fits and scrolling stops; the checks below then compare
        // background colours.
        QVERIFY(!view->appList()->isScrolling());
        const QList<AppIconView *> icons = view->appList()->appIcons();
        // Halfway between the centres of the first two icons: a gap inside the row.
        const QPointF gap
            = onView(row, row->frameOf(icons[0])).center() / 2 + onView(row, row->frameOf(icons[1])).center() / 2;
        const QRectF trash = onView(extrasRow, extrasRow->frameOf(extrasRow->entries().first().widget));
        // Halfway between the last icon and the trash: background outside the row.
        const QPointF beforeTrash = onView(row, row->frameOf(icons.last())).center() / 2 + trash.center() / 2;
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->render(&image, {}, {}, QWidget::DrawChildren);
        // Equal colours at both points mean the row adds no fill of its own between its icons.
        QCOMPARE(image.pixelColor(gap.toPoint()), image.pixelColor(beforeTrash.toPoint()));
    }

    // Whichever way the row runs, a wheel, a touchpad swiped across it and a
    // drag of the row all move it along; a drag opens nothing.
    void aLongRowScrolls_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("gesture");
        for (const char *position : { "Bottom Center", "Left" }) {
            for (const char *gesture : { "wheel", "touchpad", "drag" })
                QTest::addRow("%s, %s", position, gesture) << position << gesture;
        }
    }

    void aLongRowScrolls()
    {
        QFETCH(QString, position);
        QFETCH(QString, gesture);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        for (int i = 0; i < 30; ++i)
            fixture.pin(QStringLiteral("App %1").arg(i));
        auto view = dock(fixture);
        DockScrollArea *area = view->appList()->scrollArea();
        QVERIFY(area);
        QScrollBar *along = area->alongBar();
        // Thirty icons leave more than 200 of scroll range, so the 200-pixel drag below can move
        // the bar its full distance.
        QVERIFY(along->maximum() > 200);
        QWidget *viewport = area->viewport();
        const QPointF at = viewport->rect().center();
        if (gesture == QLatin1String("drag")) {
            DockItemsRow *row = view->appList()->row();
            const QPointF start = row->mapFrom(viewport, at.toPoint());
            // The end lies 200 back along the row, toward its start. Dragging that way should move
            // the bar forward by the same 200.
            const QPointF end = start - (view->isVertical() ? QPointF(0, 200) : QPointF(200, 0));
            QMouseEvent press(
                QEvent::MouseButtonPress, start, row->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
            // The move reports the left button as held, which is what makes it a drag and not a
            // hover.
            QMouseEvent move(QEvent::MouseMove, end, row->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
            QMouseEvent release(
                QEvent::MouseButtonRelease, end, row->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
            for (QMouseEvent *event : { &press, &move, &release })
                QApplication::sendEvent(row, event);
            // The bar moves exactly by the drag distance, and nothing opened, so the press on an
            // icon was not taken as a click.
            QCOMPARE(along->value(), 200);
            QVERIFY(fixture.opened.isEmpty());
            return;
        }
        // A touchpad reports pixels, and swipes across a column as well as along a row.
        const bool touchpad = gesture == QLatin1String("touchpad");
        // A touchpad gives a pixel delta, here a horizontal -50. Its angle delta is horizontal
        // too, unlike the wheel's vertical -120, and both must move either orientation.
        const QPoint pixels = touchpad ? QPoint(-50, 0) : QPoint();
        const QPoint angle = touchpad ? QPoint(-50, 0) : QPoint(0, -120);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), pixels, angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // Only the direction is checked: any forward movement passes.
        QVERIFY(along->value() > 0);
    }

    void trashPlaceholderSide_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("indicator");
        QTest::addColumn<int>("shift");
        // shift is the sign expected of acrossShift: -1 at the bottom and the left, +1 at the
        // right, and 0 with the indicator off.
        QTest::newRow("bottom") << "Bottom Center" << true << -1;
        QTest::newRow("left") << "Left" << true << -1;
        QTest::newRow("right") << "Right" << true << 1;
        QTest::newRow("indicator off") << "Bottom Center" << false << 0;
    }

    // The trash can and the folders keep the indicator's room on the
    // application icons' side, so that all of them line up.
    void trashPlaceholderSide()
    {
        QFETCH(QString, position);
        QFETCH(bool, indicator);
        QFETCH(int, shift);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), indicator);
        fixture.folders.addFolder(QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"));
        auto view = dock(fixture);
        const QList<DockItemsRow::Entry> entries = view->appList()->extrasRow()->entries();
        // Trash, divider and the one folder, in that order.
        QCOMPARE(entries.size(), 3);
        // Entries 0 and 2 are the trash and the folder; the divider between them is skipped.
        for (int i : {0, 2})
            QCOMPARE(int((entries[i].acrossShift > 0) - (entries[i].acrossShift < 0)), shift);
        // Beyond the sign, trash and folder share the same shift, so they line up with each other.
        QCOMPARE(entries[2].acrossShift, entries[0].acrossShift);
    }

    void columnRunsDownwardsWithTheClockOnTop_data()
    {
        QTest::addColumn<QString>("position");
        QTest::newRow("left") << "Left";
        QTest::newRow("right") << "Right";
    }

    void columnRunsDownwardsWithTheClockOnTop()
    {
        QFETCH(QString, position);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.pin(QStringLiteral("Mail"));
        fixture.pin(QStringLiteral("Music"));
        auto view = dock(fixture);
        QVERIFY(view->isVertical());
        // The dock is as wide as the window's 66 across, and the clock slot above the apps is 66
        // by 160.
        QCOMPARE(view->dockRect().width(), 66.0);
        QVERIFY(view->clockSlot()->geometry().bottom() < view->appList()->geometry().top());
        QCOMPARE(view->clockSlot()->size(), QSize(66, 160));
        const QList<AppIconView *> icons = view->appList()->appIcons();
        QCOMPARE(icons.size(), 2);
        QVERIFY(icons[0]->geometry().top() < icons[1]->geometry().top());
        // Same horizontal centre and increasing tops: one column, running downwards.
        QCOMPARE(icons[0]->geometry().center().x(), icons[1]->geometry().center().x());
    }

    // The window manager never makes a window shorter than the view's size
    // hint, so at that length nothing the row holds may be cut off.
    void sizeHintHoldsTheWholeRow_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("fullWidth");
        QTest::newRow("bottom") << "Bottom Center" << false;
        QTest::newRow("bottom, full width") << "Bottom Center" << true;
        QTest::newRow("left") << "Left" << false;
    }

    void sizeHintHoldsTheWholeRow()
    {
        QFETCH(QString, position);
        QFETCH(bool, fullWidth);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), fullWidth);
        fixture.pin(QStringLiteral("Mail"));
        fixture.pin(QStringLiteral("Music"));
        fixture.folders.addFolder(QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"));
        fixture.folders.addFolder(QStringLiteral("Play"), QStringLiteral("/"), QStringLiteral("Red"));
        auto view = dock(fixture);
        // Lets deferred layout run before the size hint is read, and again after the resize so the
        // children take their final places.
        QCoreApplication::processEvents();
        view->resize(view->sizeHint());
        QCoreApplication::processEvents();
        // Along the dock; the clock slot is taller than the dock on purpose.
        const bool vertical = view->isVertical();
        // Both helpers pick the along-axis edges: left and right for a row, top and bottom for a
        // column.
        const auto start = [vertical](const QRect &r) { return vertical ? r.top() : r.left(); };
        const auto end = [vertical](const QRect &r) { return vertical ? r.bottom() : r.right(); };
        for (const QWidget *part : {view->clockSlot(), static_cast<QWidget *>(view->appList())}) {
            QVERIFY2(start(part->geometry()) >= start(view->rect()) && end(part->geometry()) <= end(view->rect()),
                     qPrintable(QStringLiteral("%1 cut off").arg(part->metaObject()->className())));
        }
    }

    void alignments_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("apps");
        QTest::addColumn<bool>("fullWidth");
        // clockLeft is the expected clock x when zero or more; -1 asks for the clock flush at the
        // end, and -2 marks an alignment that hides the app list.
        QTest::addColumn<int>("clockLeft");
        QTest::addColumn<bool>("appsAtStart");
        // Both at the start: the clock sits at x 0 and the app list begins past its right edge.
        QTest::newRow("both start: one row at the left") << "Start" << "Start" << false << 0 << false;
        QTest::newRow("clock at the end, apps at the start") << "End" << "Start" << true << -1 << true;
        // "Middle" is no known alignment; the app list must then be hidden inside the view.
        QTest::newRow("unknown alignment hides the row") << "Middle" << "Middle" << false << -2 << false;
    }

    void alignments()
    {
        QFETCH(QString, time);
        QFETCH(QString, apps);
        QFETCH(bool, fullWidth);
        QFETCH(int, clockLeft);
        QFETCH(bool, appsAtStart);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockTimeAlignment.key(), time);
        fixture.defaults.setValue(Keys::customDockAppAlignment.key(), apps);
        fixture.defaults.setValue(Keys::customDockFullWidth.key(), fullWidth);
        fixture.pin(QStringLiteral("Mail"));
        auto view = dock(fixture);
        if (clockLeft == -2) {
            // isVisibleTo the view checks the widget's own state, even though the window itself is
            // shown.
            QVERIFY(!view->appList()->isVisibleTo(view.get()));
            return;
        }
        if (clockLeft >= 0) {
            QCOMPARE(view->clockSlot()->x(), clockLeft);
            QVERIFY(view->appList()->x() > view->clockSlot()->geometry().right());
        } else {
            // The clock's right edge ends 20 short of the 1000-wide window, at 980. The
            // appsAtStart case expects the same 20 margin at the start.
            QCOMPARE(view->clockSlot()->geometry().right() + 1, 1000 - 20);
        }
        if (appsAtStart)
            QCOMPARE(view->appList()->x(), 20);
    }

    // A new position makes the trash, folder and divider views anew; the rows
    // never lay out the views they dropped.
    void aNewPositionRebuildsTheRows()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        fixture.pin(QStringLiteral("Music"));
        fixture.folders.addFolder(QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"));
        auto view = dock(fixture);
        fixture.defaults.setValue(Keys::customDockPosition.key(), QStringLiteral("Left"));
        // The position change reaches the view through posted events, so these are flushed first.
        QCoreApplication::sendPostedEvents();
        // The dropped views are then deleted, so any stray one would no longer be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<DockItemsRow::Entry> extras = view->appList()->extrasRow()->entries();
        QCOMPARE(extras.size(), 3);
        // After moving to Left, the trash and the folder stack vertically, showing they were laid
        // out anew.
        QVERIFY(extras[0].widget->geometry().bottom() < extras[2].widget->geometry().top());
        const QList<AppIconView *> icons = view->appList()->appIcons();
        // The second icon may overlap the first by up to half its height but must sit lower. The
        // new icon reports vertical mode.
        QVERIFY(icons[0]->geometry().bottom() < icons[1]->geometry().top() + icons[1]->height() / 2);
        QVERIFY(icons[0]->verticalMode());
    }

    // A change of the items rebuilds the row; icons that stay keep their
    // widget, hover state and badge, and only new icons read their badge.
    void iconsThatStayKeepTheirWidget()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        auto view = dock(fixture);
        view->show();
        AppIconView *mail = view->appList()->appIcons().value(0);
        QVERIFY(mail);
        // Hover is set directly, so the check below shows the state survived the rebuild rather
        // than being set again.
        mail->handleHover(true);
        // Badge reads so far; afterwards exactly one more is expected, from the new Music icon
        // only.
        const int reads = fixture.badgeReads;

        fixture.pin(QStringLiteral("Music"));
        // An app spacing change is among the keys that rebuild the rows, which makes sure a
        // rebuild happens here.
        fixture.defaults.setValue(Keys::customDockAppSpacing.key(), 12.0);
        QCoreApplication::sendPostedEvents();
        const QList<AppIconView *> icons = view->appList()->appIcons();
        QCOMPARE(icons.size(), 2);
        // The first icon is the same widget object, not merely an equal one.
        QCOMPARE(icons[0], mail);
        QVERIFY(mail->isHovered());
        QCOMPARE(fixture.badgeReads, reads + 1);
    }

    // An item is who it stands for, not how it is shown: renaming a pinned
    // entry changes its row's data, and its icon keeps its hover state and
    // badge.
    void aRenameKeepsTheIcon()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        fixture.pin(QStringLiteral("Music"));
        auto view = dock(fixture);
        AppIconView *mail = view->appList()->appIcons().value(0);
        QVERIFY(mail);
        mail->handleHover(true);
        const int reads = fixture.badgeReads;
        const DockItemModel &model = view->appList()->model();
        // Spies on removal, insertion and data change: a rename must show up as a change in place
        // only.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Renames the first pinned entry, Mail, to "Post".
        fixture.included.updateIncludedApp(fixture.included.includedApps().first(), QStringLiteral("Post"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(removed.size(), 0);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(changed.size(), 1);
        // A single dataChanged for row 0, whose roles argument (the third) includes NameRole.
        QCOMPARE(changed[0][0].toModelIndex().row(), 0);
        QVERIFY(changed[0][2].value<QList<int>>().contains(DockItemModel::NameRole));
        QCOMPARE(view->appList()->appIcons().value(0), mail);
        QCOMPARE(mail->appName(), QStringLiteral("Post"));
        QVERIFY(mail->isHovered());
        // The icon kept its widget and hover state and did not read its badge again.
        QCOMPARE(fixture.badgeReads, reads);
    }

    // A file dropped twice, or two folders sharing an id, show twice; no
    // rebuild leaves a widget behind that the row no longer lays out.
    void equalEntriesLeaveNoStrayWidgets()
    {
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockShowTrash.key(), false);
        // Both folders share one QUuid, so identity alone cannot tell them apart.
        const Folder folder{QUuid::createUuid(), QStringLiteral("Work"), fixture.home.path(), QStringLiteral("Blue"), {}};
        fixture.folders.setFolders({folder, folder});
        auto shelf = std::make_unique<ListedShelf>();
        const QUrl file = QUrl::fromLocalFile(fixture.home.filePath(QStringLiteral("notes.txt")));
        shelf->listed = {file, file};
        DockView view(fixture.services(), fixture.items(), {}, {}, std::move(shelf));
        DockItemsRow *row = view.appList()->extrasRow();
        for (int rebuild = 0; rebuild < 3; ++rebuild) {
            // Refreshing the running apps rebuilds the row three times over, each followed by a
            // flush of pending deletions.
            fixture.items()->refreshRunningApps();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Six entries: divider, two folders, divider, two files. Direct child widgets must
            // equal them, so no stray widget remains.
            QCOMPARE(row->entries().size(), 6);
            QCOMPARE(row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 6);
        }
    }

    void clickOpensTheItemAndHiddenAppsAreFaded()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        // The second argument starts Mail hidden, which the later hidden = false undoes.
        fixture.run(QStringLiteral("Mail"), true);
        fixture.run(QStringLiteral("Terminal"));
        // Terminal is made frontmost, so the two icons differ in every state checked below.
        fixture.workspace.frontmost = fixture.workspace.apps.last();
        auto view = dock(fixture);
        view->show();
        const QList<AppIconView *> icons = view->appList()->appIcons();
        QCOMPARE(icons.size(), 2);
        // Hidden but running: Mail is dimmed and not frontmost, while Terminal is frontmost and
        // not dimmed.
        QVERIFY(icons[0]->isRunning() && icons[0]->isDimmed() && !icons[0]->isFrontmost());
        QVERIFY(icons[1]->isFrontmost() && !icons[1]->isDimmed());

        DockItemsRow *row = view->appList()->row();
        const QPoint centre = row->frameOf(icons[1]).center().toPoint();
        QTest::mouseClick(row, Qt::LeftButton, {}, centre);
        // The click lands on the row at the centre of Terminal's frame, and only Terminal opens.
        QCOMPARE(fixture.opened, QStringList{"Terminal"});

        fixture.workspace.apps.first().hidden = false;
        fixture.items()->refreshRunningApps();
        // Unhiding and refreshing clears the dim on the same icon widget taken before.
        QVERIFY(!icons[0]->isDimmed());
    }

    // A pinned application that starts keeps its icon, which then opens the
    // running application.
    void aKeptIconOpensTheItemAsItIsNow()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Terminal"));
        QList<AppInfo> clicked;
        DockViewServices services = fixture.services();
        // openItem is replaced so the clicked AppInfo can be inspected instead of opened.
        services.openItem = [&clicked](const AppInfo &item) { clicked.append(item); };
        DockView view(services, fixture.items());
        view.resize(1000, 66);
        view.show();
        AppIconView *icon = view.appList()->appIcons().value(0);
        QVERIFY(icon);

        const QString runningPath = QStringLiteral("/usr/share/applications/terminal.desktop");
        // The running Terminal carries its own desktop file path, which the pinned entry lacks.
        fixture.workspace.apps.append(FakeWorkspace::app(QStringLiteral("Terminal"), QStringLiteral("terminal"), runningPath));
        fixture.items()->refreshRunningApps();
        QCoreApplication::sendPostedEvents();
        // Starting the app keeps the pinned icon's widget.
        QCOMPARE(view.appList()->appIcons().value(0), icon);
        DockItemsRow *row = view.appList()->row();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->frameOf(icon).center().toPoint());
        QCOMPARE(clicked.size(), 1);
        // The click passes the item as it now is, with the running application's file path.
        QCOMPARE(clicked[0].filePath, std::optional<QString>(runningPath));
    }

    void theProgramsOwnItemShowsTheChosenIconAtOnce_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("running") << false;
        QTest::newRow("pinned and running") << true;
    }

    // The program's own item shows the icon chosen in the settings as soon
    // as the choice is stored, whatever the workspace or the pinned entry
    // still hold for it.
    void theProgramsOwnItemShowsTheChosenIconAtOnce()
    {
        QFETCH(bool, pinned);
        const QIcon startIcon = QGuiApplication::windowIcon();
        // Restores the starting window icon on scope exit, even on a failed check, so later tests
        // see the usual icon.
        const auto restoreIcon = qScopeGuard([&startIcon] { QGuiApplication::setWindowIcon(startIcon); });
        const auto filled = [](Qt::GlobalColor colour) {
            QPixmap pixmap(16, 16);
            pixmap.fill(colour);
            return QIcon(pixmap);
        };
        QGuiApplication::setWindowIcon(filled(Qt::yellow));
        DockViewFixture fixture;
        if (pinned)
            fixture.pin(QStringLiteral("Vantrel"));
        RunningApplication self = FakeWorkspace::app(QStringLiteral("Vantrel"), QStringLiteral("org.example.Vantrel"));
        // The test process's own PID marks this entry as the program itself.
        self.processId = QCoreApplication::applicationPid();
        fixture.workspace.apps.append(self);
        fixture.run(QStringLiteral("Terminal"));
        auto view = dock(fixture, true);
        // Samples the colour at the centre of the icon square from a grab of the widget; an empty
        // QColor means no icon has that name.
        const auto shownColour = [&view](const QString &name) {
            for (AppIconView *icon : view->appList()->appIcons()) {
                if (icon->appName() == name)
                    return icon->grab().toImage().pixelColor(icon->iconSquare().center().toPoint());
            }
            return QColor();
        };
        // The program's item shows the window icon, yellow, not whatever the workspace entry
        // holds.
        QCOMPARE(shownColour(QStringLiteral("Vantrel")), QColor(Qt::yellow));

        QGuiApplication::setWindowIcon(filled(Qt::green));
        fixture.defaults.setValue(Keys::selectedAppIcon.key(), QStringLiteral("AppIconGreen"));
        // The change may land on a later refresh, so the colour is polled for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(QStringLiteral("Vantrel")), QColor(Qt::green), 5000);
        // Terminal keeps its own blue icon, so only the program's item follows the choice.
        QCOMPARE(shownColour(QStringLiteral("Terminal")), QColor(Qt::blue));
    }

    // Applications without an icon come and go with their windows, within
    // the one-second refresh, and the dock's content as the window layout
    // counts it holds what the rows show at each step.
    void everyRunningApplicationShowsWithinTheRefresh()
    {
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        auto view = dock(fixture, true);
        const auto plain = [](const QString &name) {
            RunningApplication app = FakeWorkspace::app(name);
            // Without an icon, these applications must still appear.
            app.icon = QIcon();
            return app;
        };
        const auto shown = [&view] {
            QStringList names;
            for (const AppIconView *icon : view->appList()->appIcons())
                names << icon->appName();
            return names;
        };
        const auto counted = [&view] {
            // Counts application items in the content the window layout uses, which must equal the
            // icons shown.
            return view->items().content().items.count(DockItemKind::Application);
        };
        const QList<QList<RunningApplication>> steps{
            {plain(QStringLiteral("XEyes"))},
            {plain(QStringLiteral("XEyes")), FakeWorkspace::app(QStringLiteral("Terminal"))},
            {plain(QStringLiteral("XEyes")), FakeWorkspace::app(QStringLiteral("Terminal")),
             plain(QStringLiteral("XClock"))},
            {FakeWorkspace::app(QStringLiteral("Terminal")), plain(QStringLiteral("XClock"))},
            {FakeWorkspace::app(QStringLiteral("Terminal"))},
            {},
        };
        for (const QList<RunningApplication> &running : steps) {
            fixture.workspace.setApps(running);
            // One second of scheduler time lets the refresh pick up the new list.
            fixture.scheduler.advance(1s);
            QCoreApplication::sendPostedEvents();
            // The pinned Mail always leads, followed by the running apps in workspace order.
            QStringList expected{QStringLiteral("Mail")};
            for (const RunningApplication &app : running)
                expected << *app.localizedName;
            QCOMPARE(shown(), expected);
            QCOMPARE(counted(), expected.size());
        }

        // "Remove from Dock" on one of them takes it away at once.
        fixture.workspace.setApps({plain(QStringLiteral("XEyes")), plain(QStringLiteral("XClock"))});
        fixture.scheduler.advance(1s);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(shown(), QStringList({"Mail", "XEyes", "XClock"}));
        // Excluding XEyes takes effect on posted events alone, with no scheduler advance.
        fixture.excluded.addExcludedApp(QStringLiteral("XEyes"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(shown(), QStringList({"Mail", "XClock"}));
        QCOMPARE(counted(), 2);
    }

    void appsUpdatedOnlyWhenTheRunningListChanges()
    {
        DockViewFixture fixture;
        fixture.run(QStringLiteral("Mail"));
        auto view = dock(fixture, true);
        CapturedOutput output;
        fixture.scheduler.advance(3s);
        // Prepending Music changes the running list, while the three seconds before leave it as it
        // was.
        fixture.workspace.setApps(QList { FakeWorkspace::app(QStringLiteral("Music")) } + fixture.workspace.apps);
        fixture.scheduler.advance(1s);
        // Two lines in all: the unchanged refreshes within those three seconds do not each print.
        QCOMPARE(output.lines().filter(QStringLiteral("Apps updated!")).size(), 2);
    }

    void storedValuesCannotBreakTheView_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("huge icons") << Keys::customDockIconSize.key() << QVariant(1e12);
        QTest::newRow("negative icons") << Keys::customDockIconSize.key() << QVariant(-40.0);
        QTest::newRow("icon size text") << Keys::customDockIconSize.key() << QVariant(QStringLiteral("big"));
        QTest::newRow("negative spacing") << Keys::customDockAppSpacing.key() << QVariant(-1e9);
        QTest::newRow("huge intensity") << Keys::customDockIconHoverAnimationIntensity.key() << QVariant(1e300);
        QTest::newRow("huge corner radius") << Keys::customDockCornerRadius.key() << QVariant(1e300);
        QTest::newRow("not-a-number opacity") << Keys::customDockOpacity.key() << QVariant(qQNaN());
    }

    void storedValuesCannotBreakTheView()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        DockViewFixture fixture;
        // The bad value is stored before the view exists, so construction must cope with it too.
        fixture.defaults.setValue(key, value);
        fixture.pin(QStringLiteral("Mail"));
        fixture.run(QStringLiteral("Mail"));
        auto view = dock(fixture);
        AppIconView *icon = view->appList()->appIcons().value(0);
        QVERIFY(icon);
        // Hovering brings the hover animation, with its size and intensity, into play before
        // painting.
        icon->handleHover(true);
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        view->render(&image);
        // The icon width must stay between 0 and 2·4096 + 8·4096, which is 40960.
        QVERIFY(icon->width() <= 2 * 4096 + 8 * 4096 && icon->width() >= 0);
        // The app list's hint stays under 100000, however large the stored icon size or spacing.
        QVERIFY(view->appList()->sizeHint().width() < 100000);
    }

    // The shelf only refers to a dropped file, so the source must keep it: a
    // drop is taken as a copy, or a link where no copy is offered, never as a
    // move. The drop zone shows while the drag is over the dock.
    void aDraggedFileShowsTheDropZoneAndIsCopied_data()
    {
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<int>("taken");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("copy or move: copied")
            << Qt::DropActions(Qt::CopyAction | Qt::MoveAction) << int(Qt::CopyAction) << true;
        QTest::newRow("link or move: linked")
            << Qt::DropActions(Qt::LinkAction | Qt::MoveAction) << int(Qt::LinkAction) << true;
        // A move alone is refused: no copy or link is offered.
        QTest::newRow("move only: refused") << Qt::DropActions(Qt::MoveAction) << int(Qt::IgnoreAction) << false;
        // This row takes a copy but leaves, to check that nothing reaches the shelf.
        QTest::newRow("dragged away again") << Qt::DropActions(Qt::CopyAction) << int(Qt::CopyAction) << false;
    }

    void aDraggedFileShowsTheDropZoneAndIsCopied()
    {
        QFETCH(Qt::DropActions, offered);
        QFETCH(int, taken);
        QFETCH(bool, dropped);
        DockViewFixture fixture;
        auto dropShelf = std::make_unique<DropShelf>();
        DropShelf *shelf = dropShelf.get();
        DockView view(fixture.services(), fixture.items(), {}, std::make_unique<DropParts>(), std::move(dropShelf));
        view.resize(1000, 66);
        view.show();
        QMimeData data;
        const QUrl file = QUrl::fromLocalFile(fixture.home.filePath(QStringLiteral("notes.txt")));
        data.setUrls({ file });
        const QPointF at = view.rect().center();

        QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&view, &enter);
        if (taken == Qt::IgnoreAction) {
            // A refused drag neither accepts nor creates a drop zone.
            QVERIFY(!enter.isAccepted());
            QVERIFY(!view.findChild<FileDropZone *>());
            return;
        }
        QVERIFY(enter.isAccepted());
        QCOMPARE(int(enter.dropAction()), taken);
        auto *zone = view.findChild<FileDropZone *>();
        QVERIFY(zone && zone->isVisible());
        // The zone covers the whole view, and is fully opaque once its fade-in has finished.
        QCOMPARE(zone->geometry(), view.rect());
        finishAnimations(view);
        QCOMPARE(static_cast<QGraphicsOpacityEffect *>(zone->graphicsEffect())->opacity(), 1.0);

        QDragMoveEvent move(at.toPoint(), offered, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&view, &move);
        // The move keeps the action chosen on enter.
        QCOMPARE(int(move.dropAction()), taken);

        if (dropped) {
            QDropEvent drop(at, offered, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&view, &drop);
            QVERIFY(drop.isAccepted());
            QCOMPARE(int(drop.dropAction()), taken);
            // Dropping passes the URLs to the shelf once.
            QCOMPARE(shelf->dropped, QList<QUrl> { file });
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(&view, &leave);
            QVERIFY(shelf->dropped.isEmpty());
        }
        // The zone is still shown right after drop or leave while it fades out; after the fade it
        // is deleted.
        QVERIFY(zone->isVisible());
        finishAnimations(view);
        QVERIFY(!view.findChild<FileDropZone *>());
    }

    // A context menu holds the pointer while it is open; once it closes, the
    // icon's hover state follows the pointer, whichever entry was chosen.
    void hoverFollowsThePointerAfterAContextMenu_data()
    {
        QTest::addColumn<bool>("pointerStays");
        QTest::newRow("pointer moved away") << false;
        QTest::newRow("pointer still on the icon") << true;
    }

    void hoverFollowsThePointerAfterAContextMenu()
    {
        QFETCH(bool, pointerStays);
        DockViewFixture fixture;
        fixture.pin(QStringLiteral("Mail"));
        fixture.pin(QStringLiteral("Music"));
        DockView view(fixture.services(), fixture.items(), std::make_unique<MenuItemViews>());
        view.resize(1000, 66);
        view.show();
        DockItemsRow *row = view.appList()->row();
        AppIconView *mail = view.appList()->appIcons().value(0);
        const QPoint onMail = row->frameOf(mail).center().toPoint();
        // The real cursor is placed on Mail too, since the hover state after the menu follows
        // where the pointer actually is.
        QCursor::setPos(row->mapToGlobal(onMail));
        // The move carries no buttons, so it is a plain hover.
        QMouseEvent hover(QEvent::MouseMove, onMail, row->mapToGlobal(onMail), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(row, &hover);
        QVERIFY(mail->isHovered());

        QContextMenuEvent click(QContextMenuEvent::Mouse, onMail, row->mapToGlobal(onMail));
        QApplication::sendEvent(row, &click);
        // The menu is found among the icon's children, which means the view handed the icon as its
        // parent.
        QMenu *menu = mail->findChild<QMenu *>();
        QVERIFY(menu && menu->isVisible());
        if (!pointerStays)
            QCursor::setPos(view.mapToGlobal(QPoint(500, 400)));
        // Triggers the only entry and then closes the menu; hover must match where the pointer is
        // now.
        menu->actions().value(0)->trigger();
        menu->hide();
        QCOMPARE(mail->isHovered(), pointerStays);
    }

    void rendersLikeADock_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bottom") << "Bottom Center" << QSize(400, 66);
        QTest::newRow("left") << "Left" << QSize(66, 400);
    }

    // Readable icons on a rounded background, indicators on the screen-edge
    // side and the badge at its named corner as the screen shows it.
    void rendersLikeADock()
    {
        QFETCH(QString, position);
        QFETCH(QSize, size);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.defaults.setValue(Keys::customDockBlendBackground.key(), false);
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#202020"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 1.0);
        fixture.defaults.setValue(Keys::customDockShowTime.key(), false);
        fixture.defaults.setValue(Keys::customDockShowTrash.key(), false);
        fixture.defaults.setValue(Keys::customDockNotificationBadgeColor.key(), QStringLiteral("Green"));
        fixture.pin(QStringLiteral("Mail"));
        const QString mailPath = fixture.home.filePath(QStringLiteral("Mail.desktop"));
        // Mail's desktop file reports three notifications.
        fixture.badges.insert(mailPath, 3);
        // The running Mail shares the pinned entry's path, so the badge belongs to the pinned
        // icon.
        fixture.workspace.apps.append(FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("org.example.Mail"), mailPath));
        fixture.run(QStringLiteral("Terminal"));
        DockView view(fixture.services(), fixture.items());
        view.resize(size);
        const QList<AppIconView *> icons = view.appList()->appIcons();
        QCOMPARE(icons.size(), 2);
        // Reads the badge now, so the count is drawn in this render.
        icons[0]->startBadgeRefresh();

        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image, {}, {}, QWidget::DrawChildren);
        if (qEnvironmentVariableIsSet("VANTREL_DOCK_PICTURE"))
            image.save(qEnvironmentVariable("VANTREL_DOCK_PICTURE").arg(position));

        // Rounded corners stay clear, the middle is the background colour.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Two pixels in from the dock's outer side along its middle, clear of the rounded corners.
        const QPoint middle = view.isVertical() ? QPoint(2, 200) : QPoint(200, 2);
        QCOMPARE(QColor(image.pixel(middle)).rgb(), QColor(0x20, 0x20, 0x20).rgb());
        // Towards the screen edge: down for the bottom dock, leftwards for the Left one.
        const QPointF towardsEdge = view.isVertical() ? QPointF(-1, 0) : QPointF(0, 1);
        for (AppIconView *icon : icons) {
            const QPointF centre = icon->iconSquare().center();
            const QPoint iconCentre = icon->mapTo(&view, centre.toPoint());
            // Mail's icon is red and Terminal's blue at the centre of each icon square.
            QCOMPARE(QColor(image.pixel(iconCentre)).rgb(), QColor(icon->appName() == QLatin1String("Mail") ? Qt::red : Qt::blue).rgb());
            // The indicator centre lies more than 20 pixels from the icon centre towards the
            // screen edge, and it is painted brighter than grey 0x40.
            QVERIFY(QPointF::dotProduct(icon->indicatorCentre() - centre, towardsEdge) > 20);
            const QPoint indicator = icon->mapTo(&view, icon->indicatorCentre().toPoint());
            QVERIFY(qGray(image.pixel(indicator)) > 0x40);
        }
        // The badge is sampled 40/3, about 13.3 pixels, right of and above the icon centre.
        const QPoint badge = icons[0]->mapTo(&view, (icons[0]->iconSquare().center() + QPointF(40.0 / 3, -40.0 / 3)).toPoint());
        QCOMPARE(QColor(image.pixel(badge)).rgb(), NotificationBadge::badgeColor(QStringLiteral("Green")).rgb());
    }

    // Repaints (the clock's, an icon's hover) draw over the background's
    // picture; it is drawn again only when its look changes.
    void backgroundIsDrawnOnlyWhenItsLookChanges()
    {
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockBlendBackground.key(), false);
        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#202020"));
        fixture.defaults.setValue(Keys::customDockOpacity.key(), 1.0);
        DockView view(fixture.services(), fixture.items());
        view.resize(400, 66);
        const auto render = [&view] {
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // Only the window background is drawn, so icons and clock do not affect the sampled
            // pixels.
            view.render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        QCOMPARE(QColor(render().pixel(200, 2)).rgb(), QColor(0x20, 0x20, 0x20).rgb());
        // The cache key identifies the background picture; an unchanged key means it was not drawn
        // again.
        const qint64 drawn = view.background().image().cacheKey();
        render();
        QCOMPARE(view.background().image().cacheKey(), drawn);

        fixture.defaults.setValue(Keys::customDockBackgroundColor.key(), QStringLiteral("#3050a0"));
        // Only queued calls are delivered, which is how the colour change reaches the view.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(QColor(render().pixel(200, 2)).rgb(), QColor(0x30, 0x50, 0xa0).rgb());
        view.resize(500, 66);
        QCOMPARE(render().size(), QSize(500, 66));
        // After a resize the picture covers the new width: the pixel at 450, past the old width,
        // has the new colour.
        QCOMPARE(QColor(render().pixel(450, 2)).rgb(), QColor(0x30, 0x50, 0xa0).rgb());

        // The outline's colour follows the appearance, as a dock made in it draws it.
        fixture.defaults.setValue(Keys::customDockShowBorderAroundDock.key(), true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // Forces the light appearance, then the dark one, and renders under each.
        Appearance::setOverride(false);
        const QImage light = render();
        Appearance::setOverride(true);
        const QImage dark = render();
        // A new view built while dark is forced gives the reference for how dark should look.
        DockView fresh(fixture.services(), fixture.items());
        fresh.resize(view.size());
        QImage expected(fresh.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        fresh.render(&expected, {}, {}, QWidget::DrawWindowBackground);
        // Clears the override so later tests follow the real appearance.
        Appearance::setOverride(std::nullopt);
        QVERIFY(dark != light);
        // The view already shown must match the fresh one exactly, so it redrew its outline for
        // the new appearance.
        QCOMPARE(dark, expected);
    }
};

VANTREL_TEST(DockViewTest)
#include "DockViewTest.moc"
