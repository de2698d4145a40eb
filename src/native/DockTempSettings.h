#pragma once

#include <QString>
#include <QStringList>

// Everything the native panes edit of the system Dock's preferences, as one
// value. The defaults are those of a Dock that was never customised.
struct DockTempSettings {
    double animationSpeed = 0.5;
    // Both live in autohide-delay: the normal reveal delay applies, or the
    // Dock never comes back on its own (Dock-less mode).
    bool hideShowDelay = true;
    bool disableDock = false;
    bool singleApp = false;
    bool activeAppsOnly = false;
    bool scrollGestures = false;
    bool indicateHiddenApps = false;
    bool indicateActiveApps = true;
    QString minimizeEffect = QStringLiteral("genie");
    bool minimizeToApp = false;
    bool appBounce = true;
    QString dockPinning = QStringLiteral("middle");
    QStringList excludeFromAppSwitcher;
    bool magnification = false;
    double magnificationSize = 64;
    double dockSize = 64;
    QString dockPosition = QStringLiteral("bottom");
    bool showRecentApps = true;
    bool autoHideDock = false;
    bool dashboardEnabled = true;
    double launchpadRows = 5;
    double launchpadColumns = 7;

    // The words the pickers offer, in their order.
    static inline const QStringList minimizeEffects{QStringLiteral("genie"), QStringLiteral("scale"),
                                                    QStringLiteral("suck")};
    static inline const QStringList dockPositions{QStringLiteral("left"), QStringLiteral("bottom"),
                                                  QStringLiteral("right")};
    static inline const QStringList dockPinningOptions{QStringLiteral("start"), QStringLiteral("middle"),
                                                       QStringLiteral("end")};
};
