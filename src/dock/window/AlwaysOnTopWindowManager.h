#pragma once

#include "dock/geometry/DockContent.h"
#include "dock/geometry/DockLayout.h"
#include "dock/geometry/ReservedSpace.h"
#include "dock/icons/DockViewServices.h"
#include "dock/model/DockShelf.h"
#include "dock/view/DockViewMakers.h"
#include "dock/window/RevealController.h"
#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/GlobalEventMonitor.h"
#include "platform/settings/Setting.h"
#include "platform/time/Scheduler.h"
#include "platform/time/WakeableTick.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Accessibility;
class DockItemSource;
class DockWindow;
class NotificationCenter;
class Screens;
struct DisplayInfo;

// The services the window manager works with; main() hands in the desktop's,
// tests their fakes.
struct DockEnvironment {
    UserDefaults &defaults;
    NotificationCenter &notifications;
    Scheduler &scheduler;
    Screens &screens;
    PointerDevice &pointer;
    GlobalEventMonitor &events;
    WindowList &windowList;
    Accessibility &accessibility;
    // What the layout counts in place of the windows' own item models; a
    // test gives it, the program leaves it empty.
    std::function<DockContent()> content = {};
    bool customDockSupported = true;
    qint64 ownProcessId = 0;
    // Calls its function whenever `content` may answer otherwise, while the context lives.
    std::function<void(QObject *context, const std::function<void()> &changed)> watchContent = {};
    // The dock's items every window shows (DockItemFeed); null: none, only each window's shelf.
    DockItemSource *items = nullptr;
    // Make the views of each window's items and its parts; the plain ones when empty.
    DockViewMakers views = {};
    // What the windows' dock views use: the stores, workspace, sounds, hover
    // labels, and the watcher of `defaults` that the manager follows too.
    DockViewServices viewServices = {};
    // Makes the file shelf of each window's dock view; an empty one when empty.
    DockShelf::Maker shelves = {};
    // What the window system does for the dock windows; never null. Tests
    // that look at the windows on an X display hand in the session's.
    FloatingWindow *floatingWindow = &FloatingWindow::none();
    BlurBehind *blurBehind = &BlurBehind::none();
    // Each window has a reveal strip (dock/window/RevealStrip.h).
    bool revealStrips = false;
};

// Owns the custom dock's windows: one per display (or one on the main display),
// laid out every second while the dock runs and something the layout reads
// changed, revealed and hidden on hover or with the reveal keys, and keeping
// other windows out of the dock's strip.
class AlwaysOnTopWindowManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(double dockThickness READ dockThickness NOTIFY dockThicknessChanged)
    Q_PROPERTY(int contextMenuCount READ contextMenuCount NOTIFY contextMenuCountChanged)
public:
    explicit AlwaysOnTopWindowManager(const DockEnvironment &environment, QObject *parent = nullptr);
    ~AlwaysOnTopWindowManager() override;

    const QList<DockWindow *> &dockWindows() const { return m_dockWindows; }
    double dockThickness() const { return m_dockThickness; }
    int contextMenuCount() const { return m_contextMenuCount; }
    bool isRunning() const { return m_dockRefreshTimer != nullptr; }

    void createDockWindows();
    void createDockWindow(const DisplayInfo &display);
    void closeDockWindows();
    void recreateMissingDocks();
    void ensureDockPresence();
    void disableDock();
    void updateDockLayout();
    void pushWindowsOutOfReservedSpace();

    // Null means every dock window.
    void showDock(DockWindow *window = nullptr);
    void hideDock(DockWindow *window = nullptr);

signals:
    void dockThicknessChanged(double dockThickness);
    void contextMenuCountChanged(int count);

private:
    void startDock();
    void stopDock();
    void updateMonitorPauses();
    void catchUpWithRevealKeys();
    void handleScreenChange();
    void contextMenuDidOpen();
    void contextMenuDidClose();
    void closeAllContextMenusOnClick();
    void setContextMenuCount(int count);
    void startReservedSpaceTimer();
    void followReserveScreenSpace();
    void wakeLayout();
    void updateReservedStrips();
    bool anyDockWindowVisible() const;
    std::optional<DisplayInfo> displayFor(qsizetype index, const QList<DisplayInfo> &displays) const;

    DockEnvironment m_env;
    RevealController m_reveal;
    ReservedSpace m_reservedSpace;

    Setting<bool> m_customDock;
    Setting<QString> m_selectedPosition;
    Setting<bool> m_onlyRevealOnHover;
    Setting<bool> m_showDate;
    Setting<bool> m_showDockOnAllDisplays;
    Setting<bool> m_reserveScreenSpace;

    // What the windows were last laid out from: a pass that finds the same stops there.
    struct LayoutSource {
        DockLayoutInput input;
        QList<QRectF> displayFrames;
        QRectF mainFrame;

        bool operator==(const LayoutSource &other) const = default;
    };

    QList<DockWindow *> m_dockWindows;
    std::optional<LayoutSource> m_laidOutFrom;
    double m_dockThickness = 50.0;
    int m_contextMenuCount = 0;
    std::unique_ptr<WakeableTick> m_dockRefreshTimer;
    Scheduler::TaskId m_layoutSoon = 0;
    bool m_reservedSpacePassesBegun = false;
    Scheduler::TaskId m_reservedSpaceTimer = 0;
    GlobalEventMonitor::MonitorId m_globalLeftMouseMonitor = 0;
    std::optional<GlobalEventMonitor::MonitorId> m_globalMouseMonitor;
    std::optional<GlobalEventMonitor::MonitorId> m_globalKeyMonitor;
};
