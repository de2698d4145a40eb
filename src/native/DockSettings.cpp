#include "native/DockSettings.h"

#include "native/DockCommandLine.h"
#include "native/DockJobQueue.h"
#include "native/DockLessMode.h"
#include "native/DockPreferenceReader.h"
#include "platform/Platform.h"
#include "platform/system/ShellRunner.h"

namespace {

using S = DockTempSettings;

// `now`, with the fields of `edited` that differ from `before`.
DockTempSettings keepingEdits(const S &before, const S &edited, const S &now)
{
    S result = now;
    const auto keep = [&](auto field) {
        if (edited.*field != before.*field)
            result.*field = edited.*field;
    };
    keep(&S::animationSpeed);
    keep(&S::hideShowDelay);
    keep(&S::disableDock);
    keep(&S::singleApp);
    keep(&S::activeAppsOnly);
    keep(&S::scrollGestures);
    keep(&S::indicateHiddenApps);
    keep(&S::indicateActiveApps);
    keep(&S::minimizeEffect);
    keep(&S::minimizeToApp);
    keep(&S::appBounce);
    keep(&S::dockPinning);
    keep(&S::excludeFromAppSwitcher);
    keep(&S::magnification);
    keep(&S::magnificationSize);
    keep(&S::dockSize);
    keep(&S::dockPosition);
    keep(&S::showRecentApps);
    keep(&S::autoHideDock);
    keep(&S::dashboardEnabled);
    keep(&S::launchpadRows);
    keep(&S::launchpadColumns);
    return result;
}

// autohide-delay as applyDockSettings writes it: 1000 in Dock-less mode,
// absent (read as 0.5) for the normal delay, 0 for none.
constexpr double dockLessDelay = 1000;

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

DockSettings::DockSettings(QObject *parent) : DockSettings(Platform::shellRunner(), parent) {}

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
    const DockTempSettings edited = keepingEdits(m_dockSettings, m_tempSettings, settings);
    m_dockSettings = settings;
    setTempSettings(edited);
}

void DockSettings::loadDockSettings()
{
    ShellRunner &runner = *m_runner;
    const S defaults;
    setField(&S::animationSpeed, readDockDouble(runner, QStringLiteral("autohide-time-modifier"), defaults.animationSpeed));
    setField(&S::hideShowDelay, readDockDouble(runner, QStringLiteral("autohide-delay"), 0.5) > 0);
    setField(&S::singleApp, readDockBool(runner, QStringLiteral("single-app"), defaults.singleApp));
    setField(&S::activeAppsOnly, readDockBool(runner, QStringLiteral("static-only"), defaults.activeAppsOnly));
    setField(&S::scrollGestures, readDockBool(runner, QStringLiteral("scroll-to-open"), defaults.scrollGestures));
    setField(&S::indicateHiddenApps, readDockBool(runner, QStringLiteral("showhidden"), defaults.indicateHiddenApps));
    setField(&S::indicateActiveApps,
             readDockBool(runner, QStringLiteral("show-process-indicators"), defaults.indicateActiveApps));
    setField(&S::minimizeEffect, readDockString(runner, QStringLiteral("mineffect"), defaults.minimizeEffect));
    setField(&S::magnification, readDockBool(runner, QStringLiteral("magnification"), defaults.magnification));
    setField(&S::magnificationSize, readDockDouble(runner, QStringLiteral("largesize"), defaults.magnificationSize));
    setField(&S::dockSize, readDockDouble(runner, QStringLiteral("tilesize"), defaults.dockSize));
    setField(&S::dockPosition, readDockString(runner, QStringLiteral("orientation"), defaults.dockPosition));
    setField(&S::minimizeToApp, readDockBool(runner, QStringLiteral("minimize-to-application"), defaults.minimizeToApp));
    setField(&S::showRecentApps, readDockBool(runner, QStringLiteral("show-recents"), defaults.showRecentApps));
    setField(&S::autoHideDock, readDockBool(runner, QStringLiteral("autohide"), defaults.autoHideDock));
    setField(&S::launchpadRows, readDockDouble(runner, QStringLiteral("springboard-rows"), defaults.launchpadRows));
    setField(&S::launchpadColumns,
             readDockDouble(runner, QStringLiteral("springboard-columns"), defaults.launchpadColumns));
    setField(&S::disableDock, readDockDouble(runner, QStringLiteral("autohide-delay"), 0.5) >= dockLessDelay);
}

void DockSettings::applyDockSettings()
{
    write({DockCommandLine::applyCommand(m_tempSettings)});
    emit changed();
}

void DockSettings::resetNativeDockToDefaults()
{
    setTempSettings(DockTempSettings());
    write({DockCommandLine::applyCommand(m_tempSettings), DockCommandLine::resetCommand()});
    emit changed();
}

void DockSettings::write(const QStringList &commands)
{
    m_dockSettings = m_tempSettings;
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
