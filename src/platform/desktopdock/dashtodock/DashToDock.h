#pragma once

#include "platform/desktopdock/DesktopDock.h"
#include "platform/desktopdock/GSettingsValues.h"

class SessionBus;

// GNOME's Dash to Dock: its settings through GSettings, its pinned
// applications as GNOME Shell's favourites, which the shell follows.
class DashToDock : public DesktopDock {
public:
    DashToDock();

    // Dash to Dock where its schemas are installed and GNOME Shell has it
    // enabled or runs in `session`.
    static std::optional<FoundDesktopDock> find(const SessionBus &session);
    // Its settings are all in the desktop's settings store.
    static std::vector<std::string> choiceFiles() { return {}; }
    // Dash to Dock's counterparts of the domain's keys (DashToDockKeys.cpp).
    static const std::vector<DockKeyMapping> &keyTable();

    std::string identity() const override { return "dash-to-dock"; }
    const std::vector<DockKeyMapping> &keyMappings() const override { return keyTable(); }
    std::vector<std::string> stampedFiles() const override { return {}; }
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
