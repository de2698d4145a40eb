#pragma once

#include "native/DockTempSettings.h"

#include <QObject>

class DockPosition;
class ShellRunner;

// The native Dock's preferences as the panes edit them, moved between the
// program and the Dock by loadDockSettings and applyDockSettings. Every
// assignment to the value emits `changed`, whether or not a field differs.
class DockSettings : public QObject {
    Q_OBJECT
public:
    explicit DockSettings(ShellRunner &runner, QObject *parent = nullptr);

    const DockTempSettings &tempSettings() const { return m_tempSettings; }
    void setTempSettings(const DockTempSettings &settings);
    // Takes `settings`, as read from the Dock, for the value and for what the Dock holds.
    void setLoadedSettings(const DockTempSettings &settings);
    // Takes what the Dock holds now, `settings`, keeping the fields edited
    // since the last load or write.
    void reloadDockSettings(const DockTempSettings &settings);

    template <typename T, typename U>
    void setField(T DockTempSettings::*field, U &&value)
    {
        m_tempSettings.*field = std::forward<U>(value);
        emit changed();
    }

    // Reads every edited preference, one `defaults read` each, storing each
    // result as soon as it is read. Blocks: windows load through DockJobQueue.
    void loadDockSettings();
    // Writes the whole value in one shell line that ends by restarting the
    // Dock. The writes of this and the operations below run on DockJobQueue:
    // they return at once.
    void applyDockSettings();
    // Writes the default value, then deletes the edited preferences so the
    // Dock runs on its own defaults, restarting it after each step.
    void resetNativeDockToDefaults();
    // Writes the value with Dock-less mode switched on or off, as
    // withDockLessMode gives it for a custom dock at `customDockPosition`.
    void applyDockLessMode(bool enabled, const DockPosition &customDockPosition);

    void applyDevelopersFavoritePreset();
    void applyPlainMacOSPreset();
    void applyLeftAlignedProductivityPreset();

    ShellRunner &shellRunner() const { return *m_runner; }

signals:
    void changed();

private:
    struct Preset;
    void applyPreset(const Preset &preset);
    void write(const QStringList &commands);

    ShellRunner *m_runner;
    DockTempSettings m_tempSettings;
    // What the Dock held at the last load or write.
    DockTempSettings m_dockSettings;
};
