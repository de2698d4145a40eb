#pragma once

#include "platform/desktopdock/DesktopDock.h"
#include "platform/desktopdock/GSettingsValues.h"

#include <memory>

class SessionBus;

// Plank's dock `name`: its settings through GSettings, its pinned items as
// item files in its launchers folder listed in order by its "dock-items".
// While Plank runs it owns those files: the items change through its session
// bus interface, net.launchpad.plank.Items, and Plank writes them itself.
class PlankDock : public DesktopDock {
public:
    // `bus` is the session bus (a GDBusConnection) when Plank runs on it as
    // `busName`, else null.
    PlankDock(const std::string &name, void *bus, std::string busName);

    // Plank's first enabled dock, the one kept in step, where Plank is set up
    // (its configuration folder made) or runs in `session`.
    static std::optional<FoundDesktopDock> find(const SessionBus &session);
    // Where Plank's configuration comes to be set up.
    static std::vector<std::string> choiceFiles();
    // Plank's counterparts of the domain's keys (PlankDockKeys.cpp).
    static const std::vector<DockKeyMapping> &keyTable();

    std::string identity() const override { return "plank:" + m_name; }
    const std::vector<DockKeyMapping> &keyMappings() const override { return keyTable(); }
    std::vector<std::string> stampedFiles() const override { return { m_launchers }; }
    DockValues values() const override;
    void write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err) override;
    std::optional<PinnedApp> installedApp(const PinnedApp &app) const override;
    std::optional<std::vector<PinnedApp>> pinnedApps() const override;
    bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) override;
    void recover() override;
    void sync() override { GSettingsValues::sync(); }

private:
    struct Item;

    std::vector<Item> items() const;
    std::optional<std::string> launcher(const std::string &file) const;
    std::string newItemFile(const PinnedApp &app, const std::vector<std::string> &taken) const;
    bool setPinnedFiles(const std::vector<PinnedApp> &apps, std::ostream &err);
    bool setPinnedThroughBus(const std::vector<PinnedApp> &apps, std::ostream &err);
    std::optional<std::vector<std::string>> busLaunchers() const;
    bool busCall(const char *method, const std::string &url) const;

    std::string m_name;
    std::string m_launchers;
    std::shared_ptr<void> m_bus;
    std::string m_busName;
    mutable GSettingsValues m_settings;
};
