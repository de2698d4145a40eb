#include "dock/model/DockSettingsWatcher.h"

#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"

DockSettingsWatcher::DockSettingsWatcher(UserDefaults &defaults)
    : QObject(&defaults)
{
    for (const Keys::KeyInfo &key : Keys::customDockKeys()) {
        const Keys::DockEffects effects = key.effects;
        connect(defaults.notifier(key.name), &KeyNotifier::changed, this, [this, effects] { note(effects); });
    }
}

DockSettingsWatcher &DockSettingsWatcher::of(UserDefaults &defaults)
{
    if (auto *watcher = defaults.findChild<DockSettingsWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        return *watcher;
    return *new DockSettingsWatcher(defaults);
}

void DockSettingsWatcher::note(Keys::DockEffects effects)
{
    if (!effects)
        return;
    const bool scheduled = bool(m_pending);
    m_pending |= effects;
    if (!scheduled)
        QMetaObject::invokeMethod(this, &DockSettingsWatcher::deliver, Qt::QueuedConnection);
}

void DockSettingsWatcher::deliver()
{
    const Keys::DockEffects effects = std::exchange(m_pending, {});
    if (effects)
        emit changed(effects);
}
