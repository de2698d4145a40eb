#include "dock/DockWindowServices.h"
#include "dock/clock/DockClock.h"
#include "dock/clock/DockTime.h"
#include "dock/model/TrashCan.h"
#include "dock/model/DockItemFeed.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/DockView.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "dock/window/DockWindow.h"
#include "items/FolderManager.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/GlobalEventMonitor.h"
#include "platform/desktop/Screens.h"
#include "platform/system/NotificationCenter.h"
#include "platform/time/Scheduler.h"
#include "platform/x11/X11Connection.h"
#include "platform/xdg/XdgTrash.h"
#include "support/SessionBackends.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int timeoutMs = 20'000;

// Qt's QTRY macros evaluate their condition once more after it held, and a
// frame that lands in between would fail a look that already found the dock
// whole; so the first whole look counts, and `fault` keeps the last finding.
template<typename Look>
bool seenWhole(QString &fault, Look look)
{
    if (!fault.isEmpty())
        fault = look();
    return fault.isEmpty();
}

// The screen's picture of `area` of the root window.
QImage desktop(const QRect &area)
{
    // The primary display's origin is the root window's, from which a grab of no window counts.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The root-window rectangles the window's _NET_WM_STRUT_PARTIAL keeps other
// windows out of; nothing when the window has no such property.
std::optional<QList<QRect>> strutAreas(const QWidget &window, const QSize &root)
{
    X11Connection *x11 = X11Connection::shared();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(x11->connection(),
        xcb_get_property(x11->connection(), 0, quint32(window.winId()), x11->atom("_NET_WM_STRUT_PARTIAL"),
            XCB_ATOM_CARDINAL, 0, 12),
        nullptr);
    std::optional<QList<QRect>> areas;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 12 * 4) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        const auto span = [](uint32_t start, uint32_t end) { return int(end) - int(start) + 1; };
        areas.emplace();
        if (v[0])
            areas->append(QRect(0, int(v[4]), int(v[0]), span(v[4], v[5])));
        if (v[1])
            areas->append(QRect(root.width() - int(v[1]), int(v[6]), int(v[1]), span(v[6], v[7])));
        if (v[2])
            areas->append(QRect(int(v[8]), 0, span(v[8], v[9]), int(v[2])));
        if (v[3])
            areas->append(QRect(int(v[10]), root.height() - int(v[3]), span(v[10], v[11]), int(v[3])));
    }
    std::free(reply);
    return areas;
}

QString text(const QRectF &rect)
{
    return QStringLiteral("%1×%2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The bounding box of what the widget paints, in its own coordinates.
QRect inkOf(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whether the window stands where `position` puts a dock on `display`.
bool isPlaced(const QRect &window, const QRect &display, const QString &position)
{
    const bool vertical = position == QLatin1String("Left") || position == QLatin1String("Right");
    if (vertical != (window.height() > window.width()))
        return false;
    const QPoint centre = window.center();
    const QPoint middle = display.center();
    if (position.startsWith(QLatin1String("Top")) && centre.y() >= middle.y())
        return false;
    if (position.startsWith(QLatin1String("Bottom")) && centre.y() <= middle.y())
        return false;
    if (vertical)
        return position == QLatin1String("Left") ? centre.x() < middle.x() : centre.x() > middle.x();
    if (position.endsWith(QLatin1String("Left")))
        return centre.x() < middle.x();
    if (position.endsWith(QLatin1String("Right")))
        return centre.x() > middle.x();
    return std::abs(centre.x() - middle.x()) <= 1;
}

// The place of the dock window's display among `screens`; their count where none is its.
qsizetype displayIndex(const DockWindow &window, const QList<QScreen *> &screens)
{
    return std::find_if(screens.begin(), screens.end(),
               [&window](const QScreen *screen) { return screen->name() == window.displayName(); })
        - screens.begin();
}

} // namespace

// The dock of the program on two displays side by side, at each of its eight
// positions, with or without a compositing manager (tools/with-two-displays.sh
// runs it both ways): each display's dock stays on its display, shows the
// desktop wherever it paints nothing, shows its clock whole, and keeps no
// strip of the other display free.
class DockWalkX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!X11Connection::shared())
            QSKIP("no X display");
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs two displays: run it under tools/with-two-displays.sh");
        qInfo("Compositing: %s", FloatingWindow::compositing() ? "yes" : "no");
        const QRect root = QGuiApplication::primaryScreen()->virtualGeometry();
        QCOMPARE(root.topLeft(), QPoint(0, 0));
        m_backdrop = desktop(root);
        QCOMPARE(m_backdrop.size(), root.size());

        m_defaults = std::make_unique<TemporaryDefaults>();
        Setting<bool>(Keys::customDock, *m_defaults).setValue(true);
        Setting<bool>(Keys::customDockReserveScreenSpace, *m_defaults).setValue(true);
        // The background is then thinner than the bordered outline.
        Setting<bool>(Keys::customDockOpenAppsIndicator, *m_defaults).setValue(false);
        m_screens = std::make_unique<QtScreens>();
        m_events = std::make_unique<GlobalEventMonitor>(*sessionBackends().pointer, m_scheduler);
        m_accessibility = Accessibility::createDesktop();
        DockEnvironment environment{*m_defaults, m_notifications, m_scheduler,
            *m_screens, *sessionBackends().pointer, *m_events, *sessionBackends().windowList, *m_accessibility,
            {}, true, QCoreApplication::applicationPid()};
        // No X11 client list: applications only from their desktop entries, as the program without a session's.
        m_workspace = std::move(WindowSystemBackends::none().workspace);
        m_dockServices = std::make_unique<DockWindowServices>(*m_defaults, m_scheduler, *m_workspace);
        m_items = std::make_unique<DockItemFeed>(m_dockServices->sources(), m_dockServices->folders,
                                                 m_dockServices->settingsWatcher, &m_scheduler);
        m_trash = std::make_unique<TrashCan>(m_trashFolder, *m_workspace, m_beep);
        environment.items = m_items.get();
        environment.viewServices = m_dockServices->services();
        environment.views = {[this] { return std::make_unique<DockItemViews>([] {}, *m_trash); },
                             [this] {
                                 return std::make_unique<DockPartViews>(DockPartViews::Actions{[] {}, [] {}}, *m_defaults);
                             }};
        environment.floatingWindow = sessionBackends().floatingWindow.get();
        environment.blurBehind = sessionBackends().blurBehind.get();
        m_manager = std::make_unique<AlwaysOnTopWindowManager>(environment);
        QTRY_COMPARE_WITH_TIMEOUT(m_manager->dockWindows().size(), 2, timeoutMs);
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        m_items.reset();
        m_trash.reset();
        m_dockServices.reset();
        m_workspace.reset();
        m_accessibility.reset();
        m_events.reset();
        m_screens.reset();
        m_defaults.reset();
    }

    void eachPosition_data()
    {
        QTest::addColumn<QString>("position");
        // Whether the dock on the first (left) and on the second display keeps a strip free.
        QTest::addColumn<bool>("firstReserves");
        QTest::addColumn<bool>("secondReserves");
        QTest::newRow("top left") << "Top Left" << true << true;
        QTest::newRow("top center") << "Top Center" << true << true;
        QTest::newRow("top right") << "Top Right" << true << true;
        // Where the displays meet, a strip would reach over the other display.
        QTest::newRow("left") << "Left" << true << false;
        QTest::newRow("right") << "Right" << false << true;
        QTest::newRow("bottom left") << "Bottom Left" << true << true;
        QTest::newRow("bottom center") << "Bottom Center" << true << true;
        QTest::newRow("bottom right") << "Bottom Right" << true << true;
    }

    void eachPosition()
    {
        QFETCH(QString, position);
        QFETCH(bool, firstReserves);
        QFETCH(bool, secondReserves);
        Setting<QString>(Keys::customDockPosition, *m_defaults).setValue(position);
        const QList<QScreen *> screens = QGuiApplication::screens();

        for (DockWindow *window : m_manager->dockWindows()) {
            const qsizetype index = displayIndex(*window, screens);
            QVERIFY(index < screens.size());
            const QRect display = screens[index]->geometry();
            const QRect other = screens[1 - index]->geometry();
            const bool reserves = index == 0 ? firstReserves : secondReserves;
            QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && isPlaced(window->geometry(), display, position), timeoutMs);
            QVERIFY(QTest::qWaitForWindowExposed(window, timeoutMs));

            QString fault = QStringLiteral("not looked at");
            QTRY_VERIFY2_WITH_TIMEOUT(seenWhole(fault, [&] { return faults(window, display, other, reserves); }),
                qPrintable(fault), timeoutMs);
        }
    }

    void positionChangedWhileShown_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("right to top center") << "Right" << "Top Center";
        QTest::newRow("left to top left") << "Left" << "Top Left";
        QTest::newRow("top center to right") << "Top Center" << "Right";
        QTest::newRow("right to bottom center") << "Right" << "Bottom Center";
    }

    // A dock moved to another edge while it shows looks as one started
    // there, also once its clock has shown the date at its first tick.
    void positionChangedWhileShown()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QList<QScreen *> screens = QGuiApplication::screens();
        for (const QString &position : { from, to }) {
            Setting<QString>(Keys::customDockPosition, *m_defaults).setValue(position);
            for (DockWindow *window : m_manager->dockWindows()) {
                const qsizetype index = displayIndex(*window, screens);
                QVERIFY(index < screens.size());
                const QRect display = screens[index]->geometry();
                QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && isPlaced(window->geometry(), display, position), timeoutMs);
                const auto dated = [this, window] {
                    auto *clock = window->content()->clockSlot()->findChild<DockClock *>();
                    const QDateTime now = QDateTime::currentDateTime();
                    return clock
                        && clock->currentDateTime()
                        == DockTime::formattedDockTime(now, QLocale(), true,
                            Setting<bool>(Keys::customDockUse12HourFormat, *m_defaults).value(),
                            Setting<bool>(Keys::customDockColonInsteadOfDot, *m_defaults).value());
                };
                QTRY_VERIFY_WITH_TIMEOUT(dated(), timeoutMs);
                QString fault = QStringLiteral("not looked at");
                QTRY_VERIFY2_WITH_TIMEOUT(seenWhole(fault, [&] {
                    return faults(window, display, screens[1 - index]->geometry(), reservesOn(position, index));
                }), qPrintable(fault), timeoutMs);
            }
        }
    }

private:
    // Whether the dock at `position` on the display `index` (0 the left one) keeps a strip free:
    // not where the displays meet, where it would reach over the other display.
    static bool reservesOn(const QString &position, qsizetype index)
    {
        return !(position == QLatin1String("Left") && index == 1) && !(position == QLatin1String("Right") && index == 0);
    }

    // What is wrong with `window`, the dock on `display` beside `other`; nothing once it stands as it should.
    QString faults(DockWindow *window, const QRect &display, const QRect &other, bool reserves) const
    {
        const QSize root = QGuiApplication::primaryScreen()->virtualSize();
        QCoreApplication::processEvents();
        const QRect frame = window->geometry();
        if (!display.contains(frame))
            return QStringLiteral("the window %1 reaches out of its display").arg(text(frame));

        const std::optional<QList<QRect>> struts = strutAreas(*window, root);
        if (reserves != (struts && !struts->isEmpty()))
            return reserves ? QStringLiteral("no strut") : QStringLiteral("a strut along the inner edge");
        for (const QRect &area : struts.value_or(QList<QRect>())) {
            if (area.intersects(other))
                return QStringLiteral("the strut %1 covers the other display").arg(text(area));
        }

        auto *clock = window->content()->clockSlot()->findChild<DockClock *>();
        if (!clock || !clock->isVisible())
            return QStringLiteral("no clock");
        const QRect ink = inkOf(*clock).translated(clock->mapTo(window, QPoint(0, 0)));
        // The antialiased edge of a glyph may reach half a pixel over the outline's rounding.
        const QRectF outline = window->content()->dockOutline().boundingRect().adjusted(-1, -1, 1, 1);
        if (clock->width() < clock->sizeHint().width() || clock->height() < clock->sizeHint().height()
            || ink.isEmpty() || !outline.contains(QRectF(ink)))
            return QStringLiteral("the clock's label %1 is cut (the clock is %2 and needs %3; the dock is %4)")
                .arg(text(ink), text(QRect(QPoint(), clock->size())), text(QRect(QPoint(), clock->sizeHint())),
                     text(outline));

        // Wherever the dock paints nothing the desktop shows through, never black.
        QImage painted(window->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        // A widget with a mask renders the bounding box of the part of
        // its mask inside it at the offset; the mask may reach past its edges.
        DockView *view = window->content();
        if (view->pos() != QPoint(0, 0))
            return QStringLiteral("the dock is moving in its window");
        const QRegion mask = view->mask();
        const QRegion rendered = mask.isEmpty() ? QRegion(view->rect()) : mask.intersected(view->rect());
        view->render(&painted, rendered.boundingRect().topLeft(), {}, QWidget::DrawChildren);
        const QImage shown = desktop(frame);
        const QImage backdrop = m_backdrop.copy(frame);
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < painted.height(); ++y) {
            const auto *paintedLine = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
            const auto *shownLine = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const auto *backdropLine = reinterpret_cast<const QRgb *>(backdrop.constScanLine(y));
            for (int x = 0; x < painted.width(); ++x) {
                if (qAlpha(paintedLine[x]) == 0 && shownLine[x] != backdropLine[x] && wrong++ == 0)
                    first = QPoint(x, y);
            }
        }
        if (wrong)
            return QStringLiteral("%1 clear pixels hide the desktop, the first at %2, %3 (%4 instead of %5)")
                .arg(wrong)
                .arg(first.x())
                .arg(first.y())
                .arg(shown.pixel(first), 8, 16)
                .arg(backdrop.pixel(first), 8, 16);

        // Within the window's shape, where the view paints, the server holds
        // what it paints now, to a level of Qt's rounding.
        const QImage held = windowOnServer(*window, window->rect());
        if (held.format() != QImage::Format_ARGB32_Premultiplied)
            return QString();
        const QRegion shape = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
        wrong = 0;
        for (const QRect &part : shape & rendered) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    const QRgb want = painted.pixel(x, y);
                    const QRgb have = held.pixel(x, y);
                    const bool alike = std::abs(qAlpha(want) - qAlpha(have)) <= 1 && std::abs(qRed(want) - qRed(have)) <= 1
                        && std::abs(qGreen(want) - qGreen(have)) <= 1 && std::abs(qBlue(want) - qBlue(have)) <= 1;
                    if (!alike && wrong++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        if (wrong)
            return QStringLiteral("%1 pixels on screen are not what the dock paints, the first at %2, %3 (%4 instead of %5)")
                .arg(wrong)
                .arg(first.x())
                .arg(first.y())
                .arg(held.pixel(first), 8, 16)
                .arg(painted.pixel(first), 8, 16);
        return QString();
    }

    QImage m_backdrop;
    QtScheduler m_scheduler;
    NotificationCenter m_notifications;
    FakeBeep m_beep;
    std::unique_ptr<TemporaryDefaults> m_defaults;
    std::unique_ptr<QtScreens> m_screens;
    std::unique_ptr<GlobalEventMonitor> m_events;
    std::unique_ptr<Accessibility> m_accessibility;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<DockWindowServices> m_dockServices;
    XdgTrash m_trashFolder;
    std::unique_ptr<TrashCan> m_trash;
    std::unique_ptr<DockItemFeed> m_items;
    std::unique_ptr<AlwaysOnTopWindowManager> m_manager;
};

VANTREL_TEST(DockWalkX11Test)
#include "DockWalkX11Test.moc"
