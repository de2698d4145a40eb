/*
 * Keeps two copies of the Dock's preferences: m_tempSettings, which the panes edit, and
 * m_dockSettings, what the Dock held at the last load or write. Loading reads each key through the
 * preference reader; reloadDockSettings merges a fresh read with local edits by comparing the two
 * copies. Writes build shell lines with DockCommandLine and hand them to DockJobQueue, first
 * making the edited value the Dock's copy. Presets and Dock-less mode change m_tempSettings field
 * by field and then apply it.
 */
#include "native/DockSettings.h"

#include "native/DockCommandLine.h"
#include "native/DockJobQueue.h"
#include "native/DockLessMode.h"
#include "native/DockPreferenceReader.h"
#include "platform/system/ShellRunner.h"

namespace {

using S = DockTempSettings;

// `now`, with the fields of `edited` that differ from `before`.
DockTempSettings keepingEdits(const S &before, const S &edited, const S &now)
{
    // Example: before size 48, edited 64, now 56 gives 64; had edited stayed 48, the Dock's 56
    // wins. Only keyed fields are compared, so fields without a key always come from `now`.
    S result = now;
    for (const S::KeyedField &keyed : S::keyedFields()) {
        std::visit(
            [&](auto field) {
                if (edited.*field != before.*field)
                    result.*field = edited.*field;
            },
            keyed.field);
    }
    return result;
}

} // namespace

// The fields a preset sets beyond those all three share.
struct DockSettings::Preset {
    double dockSize;
    const char *dockPosition;
    bool autoHideDock;
    double animationSpeed;
    double magnificationSize;
    bool activeAppsOnly;
    bool showRecentApps;
    bool indicateHiddenApps;
    bool scrollGestures;
    bool minimizeToApp;
    const char *minimizeEffect;
};

DockSettings::DockSettings(ShellRunner &runner, QObject *parent) : QObject(parent), m_runner(&runner) {}

void DockSettings::setTempSettings(const DockTempSettings &settings)
{
    m_tempSettings = settings;
    emit changed();
}

void DockSettings::setLoadedSettings(const DockTempSettings &settings)
{
    m_dockSettings = settings;
    setTempSettings(settings);
}

void DockSettings::reloadDockSettings(const DockTempSettings &settings)
{
    // Compares against the old m_dockSettings before it is replaced, so these lines must stay in
    // this order.
    const DockTempSettings edited = keepingEdits(m_dockSettings, m_tempSettings, settings);
    m_dockSettings = settings;
    setTempSettings(edited);
}

void DockSettings::loadDockSettings()
{
    namespace K = NativeDockKeys;
    ShellRunner &runner = *m_runner;
    for (const auto &[key, field] : S::keyedFields()) {
        const QString name = S::domainKeyOf(*key);
        // autohide-delay as applyDockSettings writes it: the Dock-less delay,
        // absent (read as the usual delay) for the normal one, 0 for none.
        if (key == &K::hideShowDelay || key == &K::disableDock) {
            const double delay = readDockDouble(runner, name, K::usualDelay);
            // disableDock needs the delay at or above K::dockLessDelay and hideShowDelay any delay
            // above 0, so a delay of 0 clears both.
            setField(std::get<bool S::*>(field), key == &K::disableDock ? delay >= K::dockLessDelay : delay > 0);
            continue;
        }
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(m_tempSettings.*member)>;
                // Picks the reader by the field's type at compile time, each with the key's own
                // default as fallback.
                if constexpr (std::is_same_v<T, double>)
                    setField(member, readDockDouble(runner, name, key->number()));
                else if constexpr (std::is_same_v<T, bool>)
                    setField(member, readDockBool(runner, name, key->flag()));
                else
                    setField(member, readDockString(runner, name, S::wordOf(*key)));
            },
            field);
    }
}

void DockSettings::applyDockSettings()
{
    // The command text is built now from the current value, so edits made after this call are not
    // in the queued write.
    write({DockCommandLine::applyCommand(m_tempSettings)});
    emit changed();
}

void DockSettings::resetNativeDockToDefaults()
{
    setTempSettings(DockTempSettings());
    // Both commands run in order inside one queued job, the default value first and the deletions
    // after it.
    write({DockCommandLine::applyCommand(m_tempSettings), DockCommandLine::resetCommand()});
    emit changed();
}

void DockSettings::write(const QStringList &commands)
{
    // From here the written value counts as the Dock's, before the job has run, so a following
    // reload keeps no field as edited.
    m_dockSettings = m_tempSettings;
    // The job holds the runner by reference and the commands by copy; no context or completion
    // callback is passed.
    DockJobQueue::shared().write([&runner = *m_runner, commands] {
        for (const QString &command : commands)
            runner.runShellCommand(command, DockCommandLine::writeTimeout);
    });
}

void DockSettings::applyDockLessMode(bool enabled, const DockPosition &customDockPosition)
{
    setTempSettings(withDockLessMode(m_tempSettings, enabled, customDockPosition));
    applyDockSettings();
}

void DockSettings::applyPreset(const Preset &preset)
{
    setField(&S::dockSize, preset.dockSize);
    setField(&S::dockPosition, QString::fromLatin1(preset.dockPosition));
    setField(&S::autoHideDock, preset.autoHideDock);
    // Every preset sets these shared fields (hideShowDelay, magnification, singleApp,
    // indicateActiveApps, disableDock) to the same values.
    setField(&S::hideShowDelay, false);
    setField(&S::animationSpeed, preset.animationSpeed);
    setField(&S::magnification, true);
    setField(&S::magnificationSize, preset.magnificationSize);
    setField(&S::singleApp, false);
    setField(&S::activeAppsOnly, preset.activeAppsOnly);
    setField(&S::showRecentApps, preset.showRecentApps);
    setField(&S::indicateHiddenApps, preset.indicateHiddenApps);
    setField(&S::indicateActiveApps, true);
    setField(&S::scrollGestures, preset.scrollGestures);
    setField(&S::minimizeToApp, preset.minimizeToApp);
    setField(&S::minimizeEffect, QString::fromLatin1(preset.minimizeEffect));
    // Cleared by every preset, so applying one always leaves Dock-less mode.
    setField(&S::disableDock, false);
    applyDockSettings();
    emit changed();
}

void DockSettings::applyDevelopersFavoritePreset()
{
    applyPreset({.dockSize = 64, .dockPosition = "bottom", .autoHideDock = true, .animationSpeed = 0.2,
                 .magnificationSize = 86, .activeAppsOnly = true, .showRecentApps = false,
                 .indicateHiddenApps = true, .scrollGestures = true, .minimizeToApp = true, .minimizeEffect = "suck"});
}

void DockSettings::applyPlainMacOSPreset()
{
    applyPreset({.dockSize = 72, .dockPosition = "bottom", .autoHideDock = false, .animationSpeed = 0.5,
                 .magnificationSize = 96, .activeAppsOnly = false, .showRecentApps = true,
                 .indicateHiddenApps = false, .scrollGestures = false, .minimizeToApp = false,
                 .minimizeEffect = "genie"});
}

void DockSettings::applyLeftAlignedProductivityPreset()
{
    applyPreset({.dockSize = 56, .dockPosition = "left", .autoHideDock = true, .animationSpeed = 0.1,
                 .magnificationSize = 90, .activeAppsOnly = false, .showRecentApps = true,
                 .indicateHiddenApps = true, .scrollGestures = true, .minimizeToApp = false,
                 .minimizeEffect = "scale"});
}
