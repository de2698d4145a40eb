#pragma once

#include "platform/desktopdock/DesktopDock.h"
#include "platform/desktopdock/GSettingsValues.h"

// GNOME's Dash to Dock: its settings through GSettings, its pinned
// applications as GNOME Shell's favourites, which the shell follows.
class DashToDock : public DesktopDock {
public:
    DashToDock();

    DockKind kind() const override { return DockKind::DashToDock; }
    std::string identity() const override { return "dash-to-dock"; }
    DockValues values() const override;
    // The icon size stays within what Dash to Dock's own preferences offer,
    // as its schema sets no range: what the installed extension's slider
    // offers, else 16 to 128 as Debian's does. An animation takes no less than no time.
    void write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err) override;
    std::optional<PinnedApp> installedApp(const PinnedApp &app) const override;
    std::optional<std::vector<PinnedApp>> pinnedApps() const override;
    bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) override;
    void sync() override { GSettingsValues::sync(); }

    static constexpr int smallestIconSize = 16;
    static constexpr int largestIconSize = 128;

private:
    mutable GSettingsValues m_settings;
    mutable GSettingsValues m_shell;
};
