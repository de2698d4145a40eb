/*
 * Decides when each registered dock window is shown or hidden: from pointer passes near the dock's
 * edge, from the pointer entering a reveal strip or leaving a window, and from holding the
 * configured reveal keys. Each window sits in m_windows with an id, a state (Hidden, Showing,
 * Shown or Hiding) and its pending completion task. Delayed callbacks look windows up by id, so a
 * window removed meanwhile is skipped. Shows and hides go through zero-delay scheduled tasks into
 * animateDockIn or animateDockOut, which fix the final state once the animation duration has
 * passed. m_isAnimating and m_canHideDock gate the passes so that a fresh reveal is not undone at
 * once.
 */
#include "dock/window/RevealController.h"

#include "dock/geometry/DockZones.h"
#include "dock/model/DockSettingsWatcher.h"
#include "items/DockPosition.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/PointerDevice.h"
#include "platform/desktop/Screens.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr quint64 revealKeyMask = 0x1F0000;

// Stored seconds as a delay the timers accept: never negative, never beyond a minute.
std::chrono::milliseconds delayOf(double seconds)
{
    // Clamps to 0–60 seconds, then rounds to milliseconds: 0.3 gives 300 ms, -2 gives 0 and 90
    // gives 60000.
    return std::chrono::milliseconds(std::llround(std::clamp(seconds, 0.0, 60.0) * 1000.0));
}

} // namespace

// Reads comma-separated words, trimmed and case-insensitive, and ignores words it does not know;
// "Control, shift" gives Control|Shift. Empty text gives 0, and "none" anywhere returns 0 at once,
// which turns the reveal keys off.
quint64 parseModifierFlags(const QString &text)
{
    quint64 flags = 0;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString word = part.trimmed().toLower();
        if (word == QLatin1String("control"))
            flags |= ModifierFlag::Control;
        else if (word == QLatin1String("option"))
            flags |= ModifierFlag::Option;
        else if (word == QLatin1String("command"))
            flags |= ModifierFlag::Command;
        else if (word == QLatin1String("shift"))
            flags |= ModifierFlag::Shift;
        else if (word == QLatin1String("capslock"))
            flags |= ModifierFlag::CapsLock;
        else if (word == QLatin1String("none"))
            return 0;
    }
    return flags;
}

RevealController::RevealController(UserDefaults &defaults, DockSettingsWatcher &settingsWatcher, Scheduler &scheduler,
                                   Screens &screens, PointerDevice &pointer, bool customDockSupported, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_screens(screens)
    , m_pointer(pointer)
    , m_supported(customDockSupported)
    , m_customDock(Keys::customDock, defaults)
    , m_selectedPosition(Keys::customDockPosition, defaults)
    , m_offset(Keys::customDockOffset, defaults)
    , m_onlyRevealOnHover(Keys::customDockRevealOnHover, defaults)
    , m_revealModifierKey(Keys::customDockRevealModifierKey, defaults)
    , m_debounceTime(Keys::customDockDebounceTime, defaults)
    , m_dockHideShowAnimationDuration(Keys::customDockHideShowAnimationDuration, defaults)
{
    // Once reveal on hover is off, no window may stay hidden, so each one is brought in at once.
    connect(&settingsWatcher, &DockSettingsWatcher::revealChanged, this, [this] {
        if (!m_onlyRevealOnHover())
            showEveryWindowNow();
    });
}

void RevealController::addWindow(RevealTarget *window)
{
    // Ids only grow and are never reused, so a delayed callback for a removed window finds nothing
    // rather than a later window.
    m_windows.append(Window{m_nextWindowId++, window});
}

void RevealController::removeWindow(RevealTarget *window)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [window](const Window &entry) { return entry.target == window; });
    if (it == m_windows.end())
        return;
    // Stops a pending Shown/Hidden completion from firing for an entry that no longer exists.
    m_scheduler.cancel(it->completion);
    m_windows.erase(it);
}

RevealController::State RevealController::state(const RevealTarget *window) const
{
    const Window *entry = find(window);
    // A window that was never added, or was removed, reports Hidden.
    return entry ? entry->state : State::Hidden;
}

RevealController::Window *RevealController::find(quint64 id)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const Window &entry) { return entry.id == id; });
    return it == m_windows.end() ? nullptr : &*it;
}

RevealController::Window *RevealController::find(const RevealTarget *target)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [target](const Window &entry) { return entry.target == target; });
    return it == m_windows.end() ? nullptr : &*it;
}

const RevealController::Window *RevealController::find(const RevealTarget *target) const
{
    return const_cast<RevealController *>(this)->find(target);
}

QList<quint64> RevealController::targets(RevealTarget *window) const
{
    // A null window selects every entry. Otherwise it selects each entry for that target;
    // addWindow does not merge duplicates.
    QList<quint64> ids;
    for (const Window &entry : m_windows) {
        if (!window || entry.target == window)
            ids.append(entry.id);
    }
    return ids;
}

RevealAnimation RevealController::animation() const
{
    const DockPosition position = DockPosition::fromStoredText(m_selectedPosition());
    RevealAnimation animation;
    // The window slides only when the stored offset is at most 10. Duration is in seconds: a
    // setting of 0.3 yields 300 ms here and 0.3 back.
    animation.slide = m_offset() <= 10.0;
    animation.vertical = position.isVertical();
    animation.fromLeft = position.is(DockPosition::Place::Left);
    animation.fromTop = position.mentionsTop();
    animation.duration = animationDuration().count() / 1000.0;
    return animation;
}

std::chrono::milliseconds RevealController::animationDuration() const
{
    return delayOf(m_dockHideShowAnimationDuration());
}

void RevealController::showDock(RevealTarget *window)
{
    // Does nothing unless the custom dock is supported and reveal on hover is on.
    if (!m_supported || !m_onlyRevealOnHover())
        return;
    const QList<quint64> ids = window ? targets(window) : QList<quint64>{};
    // The targets of "every window" are those present when the animation starts.
    m_scheduler.singleShot(0ms, this, [this, ids, all = !window] { animateDockIn(all ? targets(nullptr) : ids); });
}

void RevealController::hideDock(RevealTarget *window)
{
    if (!m_supported || !m_onlyRevealOnHover())
        return;
    const QList<quint64> ids = window ? targets(window) : QList<quint64>{};
    m_scheduler.singleShot(0ms, this, [this, ids, all = !window] { animateDockOut(all ? targets(nullptr) : ids); });
}

void RevealController::animateDockIn(const QList<quint64> &ids)
{
    const RevealAnimation show = animation();
    for (const quint64 id : ids) {
        Window *window = find(id);
        // A window already Shown or Showing is skipped, so repeated requests don't restart its
        // animation.
        if (!window || window->state == State::Shown || window->state == State::Showing)
            continue;
        m_scheduler.cancel(window->completion);
        // The window is ordered in before the show animation plays, so it is visible while it
        // animates.
        window->target->orderIn();
        window->target->playShowAnimation(show);
        window->state = State::Showing;
        window->completion = m_scheduler.singleShot(animationDuration(), this, [this, id] {
            // Only a window still Showing becomes Shown; a hide started in between has already
            // moved it to Hiding.
            if (Window *shown = find(id); shown && shown->state == State::Showing) {
                shown->state = State::Shown;
                shown->completion = 0;
            }
        });
    }
}

void RevealController::animateDockOut(const QList<quint64> &ids)
{
    // A hide asked for just before reveal on hover went off must not outlive the switch.
    if (!m_onlyRevealOnHover())
        return;
    const RevealAnimation hide = animation();
    for (const quint64 id : ids) {
        Window *window = find(id);
        if (!window || window->state == State::Hidden || window->state == State::Hiding)
            continue;
        m_scheduler.cancel(window->completion);
        // The window stays ordered in through the hide animation and is ordered out only when the
        // completion finds it still Hiding.
        window->target->playHideAnimation(hide);
        window->state = State::Hiding;
        window->completion = m_scheduler.singleShot(animationDuration(), this, [this, id] {
            if (Window *hidden = find(id); hidden && hidden->state == State::Hiding) {
                hidden->target->orderOut();
                hidden->state = State::Hidden;
                hidden->completion = 0;
            }
        });
    }
}

void RevealController::showEveryWindowNow()
{
    // Drops a pending hover reveal and every completion, so no late callback hides a window after
    // this.
    cancelReveal();
    for (Window &window : m_windows) {
        m_scheduler.cancel(window.completion);
        window.completion = 0;
        if (window.state != State::Shown)
            window.target->orderIn();
        window.state = State::Shown;
    }
}

void RevealController::cancelReveal()
{
    if (m_revealWorkItem)
        m_scheduler.cancel(m_revealWorkItem);
    m_revealWorkItem = 0;
}

void RevealController::handleMouseMoved(const QPointF &location)
{
    // Moves closer than 50 ms on the scheduler's clock are dropped; the time is recorded before
    // the animation check, so throttling holds during animations too.
    if (!m_supported || !m_customDock())
        return;
    const QDateTime now = m_scheduler.now();
    if (m_lastMouseEventTime && m_lastMouseEventTime->msecsTo(now) <= 50)
        return;
    m_lastMouseEventTime = now;
    if (m_isAnimating)
        return;
    // While the reveal keys are held, or hover reveal is off, a move only asks for every window to
    // be shown.
    if (!m_onlyRevealOnHover() || m_disableMouseDetection) {
        showDock();
        return;
    }
    // Moves under 5 points on both axes from the last processed point are ignored: from (100,
    // 100), (103, 98) is skipped and (106, 100) is processed.
    if (std::abs(location.x() - m_lastProcessedMouseLocation.x()) < 5.0
        && std::abs(location.y() - m_lastProcessedMouseLocation.y()) < 5.0)
        return;
    m_lastProcessedMouseLocation = location;

    const DockPosition position = DockPosition::fromStoredText(m_selectedPosition());
    const double offset = m_offset();
    std::optional<QRectF> revealRect;
    std::optional<quint64> revealWindow;
    bool foundCandidate = false;
    QList<quint64> toHide;
    // Only the first window whose display name matches counts for each display. A dock within 10
    // of its edge is a candidate when the pointer is in the edge zone, otherwise when it is in the
    // keep zone. Candidate edge zones are united, and the last candidate's window is the one
    // revealed.
    for (const DisplayInfo &display : m_screens.displays()) {
        const auto it = std::find_if(m_windows.cbegin(), m_windows.cend(), [&display](const Window &window) {
            return window.target->displayName() == display.name;
        });
        if (it == m_windows.cend())
            continue;
        const QRectF frame = it->target->frame();
        const QRectF edge = DockZones::edgeZone(position, frame, display.frame);
        const QRectF keep = DockZones::keepZone(position, frame);
        const bool candidate = offset <= 10.0 ? DockZones::contains(edge, location) : DockZones::contains(keep, location);
        if (candidate) {
            revealRect = revealRect ? revealRect->united(edge) : edge;
            revealWindow = it->id;
            foundCandidate = true;
        } else if (!DockZones::contains(keep, location) && it->state != State::Hidden && m_canHideDock) {
            toHide.append(it->id);
        }
    }

    // A reveal is debounced: each pass cancels the pending one, so the pointer must rest for the
    // debounce time. Nothing is scheduled unless the window is Hidden.
    const Window *reveal = revealWindow ? find(*revealWindow) : nullptr;
    if (reveal && reveal->state == State::Hidden) {
        cancelReveal();
        const quint64 id = reveal->id;
        m_revealWorkItem = m_scheduler.singleShot(delayOf(m_debounceTime()), this, [this, revealRect, id] {
            m_revealWorkItem = 0;
            revealAfterDelay(revealRect, id);
        });
    } else {
        cancelReveal();
    }

    for (const quint64 id : std::as_const(toHide)) {
        Window *window = find(id);
        if (!window)
            continue;
        // Docks near their edge are not hidden while the pointer is on any candidate, while hiding
        // is blocked or while a context menu is open.
        if (offset <= 10.0 && (foundCandidate || !m_canHideDock || m_contextMenuCount > 0))
            continue;
        hideAfterPass(*window);
    }
}

void RevealController::hideAfterPass(Window &window)
{
    // m_isAnimating is one lock across all windows: at most one hide starts per animation
    // duration, and a second window in the same pass is skipped.
    if (m_isAnimating)
        return;
    m_isAnimating = true;
    if (m_onlyRevealOnHover()) {
        const quint64 id = window.id;
        m_scheduler.singleShot(0ms, this, [this, id] { animateDockOut({id}); });
    }
    // The lock is released after the animation duration even when no hide was scheduled because
    // hover reveal is off.
    m_scheduler.singleShot(animationDuration(), this, [this] { m_isAnimating = false; });
}

void RevealController::revealAfterDelay(std::optional<QRectF> revealRect, quint64 windowId)
{
    Window *window = find(windowId);
    if (!window)
        return;
    // The pointer is read again when the debounce ends. The reveal happens only if it is still
    // inside the union of edge zones, for a near-edge dock, or else inside the window's keep zone.
    const QPointF pointer = m_pointer.state().location;
    // A dock away from its edge is revealed from anywhere a pass found the pointer
    // resting, the strip between the dock and the edge included.
    const std::optional<QRectF> target = m_offset() <= 10.0
        ? revealRect
        : std::optional<QRectF>(
            DockZones::keepZone(DockPosition::fromStoredText(m_selectedPosition()), window->target->frame()));
    if (!target || !DockZones::contains(*target, pointer))
        return;
    reveal(*window);
}

void RevealController::reveal(Window &window)
{
    // For 250 ms, passes skip work and nothing hides the window being revealed, whatever the
    // animation duration is.
    m_isAnimating = true;
    showDock(window.target);
    m_canHideDock = false;
    m_scheduler.singleShot(250ms, this, [this] {
        m_canHideDock = true;
        m_isAnimating = false;
    });
}

void RevealController::handleRevealStrip(RevealTarget *window, bool entered)
{
    // Every enter or leave cancels a pending strip reveal, so leaving before the debounce ends
    // prevents the reveal.
    if (m_stripReveal)
        m_scheduler.cancel(m_stripReveal);
    m_stripReveal = 0;
    const Window *entry = find(window);
    if (!entered || !entry || entry->state != State::Hidden || !m_supported || !m_customDock() || !m_onlyRevealOnHover())
        return;
    m_stripReveal = m_scheduler.singleShot(delayOf(m_debounceTime()), this, [this, id = entry->id] {
        m_stripReveal = 0;
        // Rechecked at fire time: a window shown by another path in the meantime is left alone.
        if (Window *hidden = find(id); hidden && hidden->state == State::Hidden)
            reveal(*hidden);
    });
}

void RevealController::handlePointerLeft(RevealTarget *window)
{
    const Window *entry = find(window);
    if (!entry || !m_supported || !m_customDock() || !m_onlyRevealOnHover())
        return;
    // This task is not cancelled when the pointer returns. It checks isUnderPointer when it fires
    // instead, and also gives way to held reveal keys, blocked hiding or an open context menu.
    m_scheduler.singleShot(delayOf(m_debounceTime()), this, [this, id = entry->id] {
        Window *left = find(id);
        if (!left || left->target->isUnderPointer() || m_disableMouseDetection || !m_canHideDock
            || m_contextMenuCount > 0)
            return;
        hideAfterPass(*left);
    });
}

void RevealController::handleModifierFlagsChanged(quint64 modifierFlags)
{
    const quint64 required = parseModifierFlags(m_revealModifierKey());
    // With no required keys, key changes are ignored and the held state stays as it is.
    if (required == 0)
        return;
    // Only bits inside revealKeyMask are compared, and they must equal the required set exactly,
    // so pressing another flag within the mask counts as releasing.
    if ((modifierFlags & revealKeyMask) == required) {
        if (!m_isTriggerRevealKeyHeld) {
            m_isTriggerRevealKeyHeld = true;
            // While the keys are held, mouse passes and leave timers don't hide the dock;
            // releasing the keys hides every window.
            m_disableMouseDetection = true;
            showDock();
        }
    } else if (m_isTriggerRevealKeyHeld) {
        m_isTriggerRevealKeyHeld = false;
        m_disableMouseDetection = false;
        hideDock();
    }
}
