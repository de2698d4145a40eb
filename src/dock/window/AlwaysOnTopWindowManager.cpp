/*
 * Keeps the dock windows on one display or on every display, runs their layout, and feeds global
 * pointer and modifier events and reveal strips to the reveal controller. The constructor
 * subscribes to notifications and settings, then creates the windows and starts the dock when the
 * dock is supported and turned on. startDock makes the refresh tick and the event monitors.
 * updateDockLayout reads the settings and the content, skips work when its inputs match the last
 * pass, then sets each window's frame, its reveal-strip area and the reserved strips.
 * m_laidOutFrom is reset whenever the window list changes, so the next pass cannot skip. A count
 * of open context menus decides whether clicks are watched.
 */
#include "dock/window/AlwaysOnTopWindowManager.h"

#include "dock/model/DockItemModel.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/view/DockView.h"
#include "dock/window/DockWindow.h"
#include "dock/window/RevealStrip.h"
#include "items/DockPosition.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Accessibility.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/Screens.h"
#include "platform/system/NotificationCenter.h"

#include <iostream>

using namespace std::chrono_literals;

namespace {

// Writes one line to standard output and flushes it.
void print(const char *line)
{
    std::cout << line << std::endl;
}

// Looks a display up by name; with duplicate names the first wins, and an unknown name gives
// nullopt.
std::optional<DisplayInfo> displayNamed(const QString &name, const QList<DisplayInfo> &displays)
{
    const auto display = std::find_if(
        displays.cbegin(), displays.cend(), [&name](const DisplayInfo &info) { return info.name == name; });
    return display == displays.cend() ? std::nullopt : std::optional<DisplayInfo>(*display);
}

} // namespace

AlwaysOnTopWindowManager::AlwaysOnTopWindowManager(const DockEnvironment &environment, QObject *parent)
    : QObject(parent)
    , m_env(environment)
    , m_reveal(environment.defaults, *environment.viewServices.settingsWatcher, environment.scheduler,
               environment.screens, environment.pointer, environment.customDockSupported)
    , m_reservedSpace(environment.windowList, environment.ownProcessId)
    , m_customDock(Keys::customDock, environment.defaults)
    , m_selectedPosition(Keys::customDockPosition, environment.defaults)
    , m_onlyRevealOnHover(Keys::customDockRevealOnHover, environment.defaults)
    , m_showDate(Keys::customDockShowDate, environment.defaults)
    , m_showDockOnAllDisplays(Keys::customDockMirrorDisplay, environment.defaults)
    , m_reserveScreenSpace(Keys::customDockReserveScreenSpace, environment.defaults)
{
    NotificationCenter &center = m_env.notifications;
    // Context menus are counted even where the custom dock is not supported, so the count and the
    // click monitor stay correct.
    center.observe(QStringLiteral("VantrelContextMenuDidOpen"), this, [this](const QVariantMap &) {
        contextMenuDidOpen();
    });
    center.observe(QStringLiteral("VantrelContextMenuDidClose"), this, [this](const QVariantMap &) {
        contextMenuDidClose();
    });

    // The force commands and screen-change handling exist only where the custom dock is supported.
    if (m_env.customDockSupported) {
        // Notifications arrive queued on the GUI thread, whichever thread posted them.
        center.observe(QStringLiteral("ForceShowDock"), this, [this](const QVariantMap &) { ensureDockPresence(); });
        center.observe(QStringLiteral("ForceHideDock"), this, [this](const QVariantMap &) { hideDock(); });
        center.observe(QStringLiteral("ForceDisableDock"), this, [this](const QVariantMap &) { disableDock(); });
        connect(&m_env.screens, &Screens::parametersChanged, this, &AlwaysOnTopWindowManager::handleScreenChange);
    }
    // Turning reserved space on or off recomputes every window's strip and starts or stops the
    // pushing timer.
    m_reserveScreenSpace.onChanged(this, [this] {
        updateReservedStrips();
        followReserveScreenSpace();
    });
    // Toggling reveal on hover pauses or resumes the pointer and key monitors, then rereads the
    // modifier keys.
    m_onlyRevealOnHover.onChanged(this, [this] {
        updateMonitorPauses();
        catchUpWithRevealKeys();
    });
    // A click elsewhere closes every open menu, so the count starts over; kept for the whole run.
    m_globalLeftMouseMonitor = m_env.events.addMonitor(GlobalEventMonitor::EventType::LeftMouseDown, this,
                                                       [this](const auto &) { closeAllContextMenusOnClick(); });
    // Pauses each monitor to match the current setting and the current menu count.
    updateMonitorPauses();

    // Pushing windows out of reserved space begins only after 500 ms; followReserveScreenSpace
    // does nothing before then.
    m_env.scheduler.singleShot(500ms, this, [this] { startReservedSpaceTimer(); });

    // Everything a layout pass reads, but for the windows' content, watched per window.
    connect(m_env.viewServices.settingsWatcher, &DockSettingsWatcher::framesChanged, this,
            &AlwaysOnTopWindowManager::wakeLayout);
    connect(&m_env.screens, &Screens::parametersChanged, this, &AlwaysOnTopWindowManager::wakeLayout);
    connect(&m_env.screens, &Screens::mainDisplayChanged, this, &AlwaysOnTopWindowManager::wakeLayout);
    if (m_env.watchContent)
        m_env.watchContent(this, [this] { wakeLayout(); });

    // Windows are made, and the tick and monitors started, only when the dock is both supported
    // and enabled.
    if (m_env.customDockSupported && m_customDock()) {
        createDockWindows();
        startDock();
    }
}

AlwaysOnTopWindowManager::~AlwaysOnTopWindowManager()
{
    // Removes the tick and the pointer and key monitors first, then the click monitor, then hides
    // the windows and schedules their deletion.
    stopDock();
    m_env.events.removeMonitor(m_globalLeftMouseMonitor);
    closeDockWindows();
}

void AlwaysOnTopWindowManager::startDock()
{
    // Each part is made only if it is absent, so a repeated startDock, as from ensureDockPresence,
    // adds no second tick or monitor.
    if (!m_dockRefreshTimer) {
        m_dockRefreshTimer = std::make_unique<WakeableTick>(m_env.scheduler, 1s, [this] { updateDockLayout(); });
        m_dockRefreshTimer->wake();
    }
    GlobalEventMonitor &events = m_env.events;
    if (!m_globalMouseMonitor) {
        m_globalMouseMonitor = events.addMonitor(GlobalEventMonitor::EventType::MouseMoved, this,
                                                 [this](const auto &event) { m_reveal.handleMouseMoved(event.location); });
    }
    if (!m_globalKeyMonitor) {
        m_globalKeyMonitor = events.addMonitor(GlobalEventMonitor::EventType::FlagsChanged, this, [this](const auto &event) {
            m_reveal.handleModifierFlagsChanged(event.modifierFlags);
        });
    }
    // New monitors start paused or running to match the setting; catchUpWithRevealKeys then takes
    // the keys as they are now.
    updateMonitorPauses();
    catchUpWithRevealKeys();
}

void AlwaysOnTopWindowManager::stopDock()
{
    m_dockRefreshTimer.reset();
    // Both monitors are removed if present and cleared, so startDock will make them again.
    for (std::optional<GlobalEventMonitor::MonitorId> *monitor : {&m_globalMouseMonitor, &m_globalKeyMonitor}) {
        if (*monitor)
            m_env.events.removeMonitor(**monitor);
        monitor->reset();
    }
}

// Pointer and keys matter only to reveal on hover, a click only while a menu is open.
void AlwaysOnTopWindowManager::updateMonitorPauses()
{
    const bool reveal = m_onlyRevealOnHover();
    if (m_globalMouseMonitor)
        m_env.events.setPaused(*m_globalMouseMonitor, !reveal);
    if (m_globalKeyMonitor)
        m_env.events.setPaused(*m_globalKeyMonitor, !reveal);
    // The click monitor runs only while at least one menu is open.
    m_env.events.setPaused(m_globalLeftMouseMonitor, m_contextMenuCount == 0);
}

// The key monitor rests while reveal on hover is off and is gone while the dock
// is stopped, so a release of the reveal keys then goes unseen: take the keys as
// they are now, or the dock would stay revealed for good.
void AlwaysOnTopWindowManager::catchUpWithRevealKeys()
{
    if (m_globalKeyMonitor && m_onlyRevealOnHover())
        m_reveal.handleModifierFlagsChanged(m_env.pointer.state().modifierFlags);
}

void AlwaysOnTopWindowManager::createDockWindows()
{
    // The same guard as the constructor's, so calls from ensureDockPresence make nothing where the
    // dock is unsupported or off.
    if (!m_env.customDockSupported || !m_customDock())
        return;
    // Existing windows are closed first, so no display ends up with two.
    closeDockWindows();
    if (m_showDockOnAllDisplays()) {
        for (const DisplayInfo &display : m_env.screens.displays())
            createDockWindow(display);
    } else if (const std::optional<DisplayInfo> main = m_env.screens.mainDisplay()) {
        createDockWindow(*main);
    }
}

void AlwaysOnTopWindowManager::createDockWindow(const DisplayInfo &display)
{
    auto *window = new DockWindow(display, *m_env.floatingWindow, *m_env.blurBehind, m_env.viewServices, m_env.items,
                                  m_env.views, DockShelf::make(m_env.shelves));
    m_dockWindows.append(window);
    // The next pass must lay out even if its inputs look the same, because the new window has no
    // frame yet.
    m_laidOutFrom.reset();
    m_reveal.addWindow(window);
    // Reveal strips exist only when the environment asks for them; each signal reaches the reveal
    // controller together with its window.
    if (m_env.revealStrips) {
        window->addRevealStrip();
        connect(window->revealStrip(), &RevealStrip::entered, this, [this, window] { m_reveal.handleRevealStrip(window, true); });
        connect(window->revealStrip(), &RevealStrip::left, this, [this, window] { m_reveal.handleRevealStrip(window, false); });
        connect(window, &DockWindow::pointerLeft, this, [this, window] { m_reveal.handlePointerLeft(window); });
    }
    connect(window->content(), &DockView::sizeHintChanged, this, &AlwaysOnTopWindowManager::wakeLayout);
    // The layout counts the items of the window's own model.
    const DockItemModel &items = window->content()->items();
    // Layout reads the item count and the pinned count, so inserts, removals, resets and
    // pinned-role changes wake it, and other data changes do not.
    for (auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&items, rowsChanged, this, &AlwaysOnTopWindowManager::wakeLayout);
    connect(&items, &QAbstractItemModel::modelReset, this, &AlwaysOnTopWindowManager::wakeLayout);
    connect(&items, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.contains(DockItemModel::PinnedRole))
                    wakeLayout();
            });
    window->orderIn();
    wakeLayout();
}

void AlwaysOnTopWindowManager::closeDockWindows()
{
    // The list is emptied before any window is touched, and deleteLater defers each deletion to
    // the event loop.
    const QList<DockWindow *> windows = std::exchange(m_dockWindows, {});
    m_laidOutFrom.reset();
    for (DockWindow *window : windows) {
        m_reveal.removeWindow(window);
        window->hide();
        window->deleteLater();
    }
}

void AlwaysOnTopWindowManager::recreateMissingDocks()
{
    // Only when mirroring; windows are matched to displays by name.
    if (!m_customDock() || !m_showDockOnAllDisplays())
        return;
    QSet<QString> covered;
    for (const DockWindow *window : std::as_const(m_dockWindows))
        covered.insert(window->displayName());
    QList<DisplayInfo> missing;
    for (const DisplayInfo &display : m_env.screens.displays()) {
        if (!covered.contains(display.name))
            missing.append(display);
    }
    // With displays A, B and C and windows for A and B, only C gets a new window.
    if (missing.isEmpty()) {
        print("All displays have a dock. No need to recreate.");
        return;
    }
    print("Missing docks detected. Creating docks for new displays...");
    for (const DisplayInfo &display : std::as_const(missing))
        createDockWindow(display);
}

void AlwaysOnTopWindowManager::ensureDockPresence()
{
    // A disabled dock, or one whose tick is gone, is turned back on: the setting is stored, the
    // windows remade and the dock started.
    if (!m_customDock() || !m_dockRefreshTimer) {
        // A poster that stored the key itself (the onboarding's Finish) re-enabled nothing.
        if (!m_customDock()) {
            print("Dock was disabled, re-enabling...");
            m_customDock.setValue(true);
        }
        createDockWindows();
        if (m_env.customDockSupported)
            startDock();
    }
    // Then any display that still lacks a window gets one.
    recreateMissingDocks();
    // Visibility is the reveal controller's, not the widgets'; if any window counts as visible,
    // the dock is shown and laid out.
    if (anyDockWindowVisible()) {
        print("Dock exists, making sure it's visible...");
        showDock();
        updateDockLayout();
        return;
    }
    // Otherwise every window is replaced.
    print("Dock not found, recreating...");
    createDockWindows();
    updateDockLayout();
}

void AlwaysOnTopWindowManager::disableDock()
{
    print("Disabling Dock...");
    // Windows are closed before the setting is stored false and before the tick and monitors stop.
    closeDockWindows();
    m_customDock.setValue(false);
    stopDock();
    print("Dock has been disabled.");
}

bool AlwaysOnTopWindowManager::anyDockWindowVisible() const
{
    return std::any_of(m_dockWindows.cbegin(), m_dockWindows.cend(),
                       [this](const DockWindow *window) { return m_reveal.isVisible(window); });
}

void AlwaysOnTopWindowManager::showDock(DockWindow *window)
{
    m_reveal.showDock(window);
}

void AlwaysOnTopWindowManager::hideDock(DockWindow *window)
{
    m_reveal.hideDock(window);
}

void AlwaysOnTopWindowManager::handleScreenChange()
{
    print("Screen configuration changed, verifying dock presence...");
    // Waits for the next turn of the event loop, so the screen change has settled first.
    m_env.scheduler.singleShot(0ms, this, [this] { recreateMissingDocks(); });
}

void AlwaysOnTopWindowManager::updateDockLayout()
{
    // A disabled dock is never laid out.
    if (!m_customDock())
        return;
    DockLayoutInput input = DockLayoutInput::fromSettings(m_env.defaults);
    std::optional<DockContent> content;
    // Content comes from the environment when it provides one, otherwise from the first placed
    // window's model.
    if (m_env.content)
        content = m_env.content();

    const QList<DisplayInfo> displays = m_env.screens.displays();
    QList<DockWindow *> placed;
    QList<QRectF> displayFrames;
    // A window without a display is skipped and gets no frame; placed and displayFrames therefore
    // stay matched index for index.
    for (qsizetype i = 0; i < m_dockWindows.size(); ++i) {
        const std::optional<DisplayInfo> display = displayFor(i, displays);
        if (!display)
            continue;
        DockWindow *window = m_dockWindows.at(i);
        window->setDisplayName(display->name);
        if (!content)
            content = window->content()->items().content();
        placed.append(window);
        displayFrames.append(display->frame);
    }
    if (content) {
        input.items = content->items;
        input.pinnedCount = content->pinnedCount;
    }
    const bool vertical = isVerticalDockPosition(input.position);
    for (const DockWindow *window : std::as_const(placed)) {
        const QSize needed = window->content()->sizeHint();
        // The minimum length grows to the longest need: vertical, with heights 400 and 520 and a
        // setting of 300, gives 520.
        input.minimumLength = std::max(input.minimumLength, double(vertical ? needed.height() : needed.width()));
    }
    const std::optional<DisplayInfo> main = m_env.screens.mainDisplay();
    LayoutSource source { input, displayFrames, main ? main->frame : QRectF() };
    // Identical inputs end the pass here, reserved strips included, so a wake with nothing changed
    // does no work.
    if (source == m_laidOutFrom)
        return;
    m_laidOutFrom = std::move(source);
    const DockLayout layout = computeDockLayout(input, displayFrames, main ? main->frame : QRectF());

    // The thickness signal fires only when the value changes.
    if (layout.dockThickness != m_dockThickness) {
        m_dockThickness = layout.dockThickness;
        emit dockThicknessChanged(m_dockThickness);
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        DockWindow *window = placed.at(i);
        // Frames are handed out by index, matching the placed windows.
        window->setDockFrame(layout.frames.at(i));
        if (RevealStrip *strip = window->revealStrip())
            strip->setArea(RevealStrip::area(input.position, layout.frames.at(i), displayFrames.at(i)));
    }
    // When the layout asks for it, the show-date setting is stored as false.
    if (layout.clearShowDate)
        m_showDate.setValue(false);
    updateReservedStrips();
}

// A change shows at once: the pass runs on the next turn of the event loop,
// once for changes made together, and again at the next tick for what follows
// from it; while nothing it reads changes, it rests.
void AlwaysOnTopWindowManager::wakeLayout()
{
    // While the dock is stopped, wakes do nothing.
    if (!m_dockRefreshTimer)
        return;
    m_dockRefreshTimer->wake();
    // A pending single shot has a nonzero id, so many wakes in one turn schedule one pass; the id
    // is cleared before the pass, so a wake during it schedules another.
    if (!m_layoutSoon) {
        m_layoutSoon = m_env.scheduler.singleShot(0ms, this, [this] {
            m_layoutSoon = 0;
            updateDockLayout();
        });
    }
}

// The window manager keeps maximised and new windows out of the strips the
// dock windows reserve; the pass below deals with windows already there.
void AlwaysOnTopWindowManager::updateReservedStrips()
{
    const QList<DisplayInfo> displays = m_env.screens.displays();
    // Display frames are turned into Qt coordinates using the primary display's height.
    const double primaryHeight = ScreenCoordinates::primaryHeight();
    for (DockWindow *window : std::as_const(m_dockWindows)) {
        std::optional<ReservedStrip> strip;
        const std::optional<DisplayInfo> display = displayNamed(window->displayName(), displays);
        // With reserving off, or the window's display gone, the strip is nullopt, which clears
        // what the window reserved.
        if (m_reserveScreenSpace() && display) {
            strip = reservedStrip(
                ScreenCoordinates::toQt(display->frame, primaryHeight), m_dockThickness,
                DockPosition::fromStoredText(m_selectedPosition()));
        }
        window->setReservedStrip(strip);
    }
}

// With a window on every display, each window stays on the display it was made
// for, and one whose display is gone is left alone. Shown on one display only,
// the dock goes to the first display, wherever its window was made.
std::optional<DisplayInfo> AlwaysOnTopWindowManager::displayFor(qsizetype index,
                                                                const QList<DisplayInfo> &displays) const
{
    // Index-based: with mirroring off, index 0 gets displays[0], and index 1 with a single display
    // gets nullopt.
    if (!m_showDockOnAllDisplays())
        return index < displays.size() ? std::optional<DisplayInfo>(displays.at(index)) : std::nullopt;
    return displayNamed(m_dockWindows.at(index)->displayName(), displays);
}

void AlwaysOnTopWindowManager::startReservedSpaceTimer()
{
    // Set once; from here on, following the setting starts and stops the timer.
    m_reservedSpacePassesBegun = true;
    followReserveScreenSpace();
}

// A pass does nothing while no space is reserved, so the timer runs only while it is.
void AlwaysOnTopWindowManager::followReserveScreenSpace()
{
    if (!m_reservedSpacePassesBegun)
        return;
    // A repeating 5 s timer runs only while reserving is on; an id of 0 means no timer.
    if (m_reserveScreenSpace() && !m_reservedSpaceTimer) {
        m_reservedSpaceTimer = m_env.scheduler.repeating(5s, this, [this] { pushWindowsOutOfReservedSpace(); });
    } else if (!m_reserveScreenSpace() && m_reservedSpaceTimer) {
        m_env.scheduler.cancel(m_reservedSpaceTimer);
        m_reservedSpaceTimer = 0;
    }
}

void AlwaysOnTopWindowManager::pushWindowsOutOfReservedSpace()
{
    // A pass needs reserving on, accessibility trust and at least one visible dock window.
    if (!m_reserveScreenSpace() || !m_env.accessibility.isProcessTrusted(true) || !anyDockWindowVisible())
        return;
    // Only displays that carry a visible dock window have a strip.
    const QList<DisplayInfo> displays = m_env.screens.displays();
    const double primaryHeight = ScreenCoordinates::primaryHeight();
    QList<QRectF> strips;
    for (const DockWindow *window : std::as_const(m_dockWindows)) {
        if (!m_reveal.isVisible(window))
            continue;
        if (const std::optional<DisplayInfo> display = displayNamed(window->displayName(), displays))
            strips.append(ScreenCoordinates::toQt(display->frame, primaryHeight));
    }
    // The strips are whole display frames; the reserved-space helper gets the thickness and the
    // position to cut the strip from each.
    m_reservedSpace.pushWindowsOutOfReservedSpace(strips, m_dockThickness,
                                                  DockPosition::fromStoredText(m_selectedPosition()));
}

void AlwaysOnTopWindowManager::setContextMenuCount(int count)
{
    // An unchanged count does nothing; otherwise the reveal controller, the monitor pauses and
    // listeners all learn the new count.
    if (count == m_contextMenuCount)
        return;
    m_contextMenuCount = count;
    m_reveal.setContextMenuCount(count);
    updateMonitorPauses();
    emit contextMenuCountChanged(count);
}

void AlwaysOnTopWindowManager::contextMenuDidOpen()
{
    setContextMenuCount(m_contextMenuCount + 1);
    std::cout << "Context menu opened, count: " << m_contextMenuCount << std::endl;
}

void AlwaysOnTopWindowManager::contextMenuDidClose()
{
    // The count never falls below zero; an extra close is ignored.
    if (m_contextMenuCount > 0)
        setContextMenuCount(m_contextMenuCount - 1);
    std::cout << "Context menu closed, count: " << m_contextMenuCount << std::endl;
}

void AlwaysOnTopWindowManager::closeAllContextMenusOnClick()
{
    // With no menu open nothing happens; otherwise one click sets the count to zero, which pauses
    // the click monitor again.
    if (m_contextMenuCount <= 0)
        return;
    setContextMenuCount(0);
    print("Left mouse clicked, forcing all context menus closed");
}
