/*
 * Wires each dock key that has at least one effect group to one handler, so a key change emits at
 * once the signal of every group it touches, then joins a batch reported once by `changed`. The
 * groups of a turn gather in m_pending; the first change queues deliver, which takes and clears
 * them.
 */
#include "dock/model/DockSettingsWatcher.h"

#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"

#include <array>
#include <utility>

namespace {

using enum Keys::DockEffect;
using GroupSignal = void (DockSettingsWatcher::*)();

// The groups whose followers act at once, and their signals.
constexpr auto groupSignals = std::to_array<std::pair<Keys::DockEffect, GroupSignal>>({
    {Background, &DockSettingsWatcher::backgroundChanged},
    {IconShape, &DockSettingsWatcher::iconShapeChanged},
    {Indicator, &DockSettingsWatcher::indicatorChanged},
    {Badge, &DockSettingsWatcher::badgeChanged},
    {Hover, &DockSettingsWatcher::hoverChanged},
    {Trash, &DockSettingsWatcher::trashChanged},
    {Reveal, &DockSettingsWatcher::revealChanged},
    {Frames, &DockSettingsWatcher::framesChanged},
});

} // namespace

DockSettingsWatcher::DockSettingsWatcher(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
{
    for (const Keys::KeyInfo &key : Keys::customDockKeys()) {
        const Keys::DockEffects groups = key.effects;
        // Keys declared with no group are never connected, so their changes emit nothing.
        if (groups)
            connect(defaults.notifier(key.name), &KeyNotifier::changed, this, [this, groups] { note(groups); });
    }
}

void DockSettingsWatcher::note(Keys::DockEffects groups)
{
    for (const auto &[group, signal] : groupSignals) {
        if (groups & group)
            emit(this->*signal)();
    }
    // A non-empty pending set means deliver is already queued; three writes in one turn queue it
    // once and report the union of their groups.
    const bool scheduled = bool(m_pending);
    m_pending |= groups;
    if (!scheduled)
        QMetaObject::invokeMethod(this, &DockSettingsWatcher::deliver, Qt::QueuedConnection);
}

void DockSettingsWatcher::deliver()
{
    // Pending is cleared before the emit, so a change noted by a slot of `changed` queues a fresh
    // delivery instead of being swallowed.
    const Keys::DockEffects groups = std::exchange(m_pending, {});
    if (groups)
        emit changed(groups);
}
