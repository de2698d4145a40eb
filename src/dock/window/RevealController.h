#pragma once

#include "dock/window/RevealTarget.h"
#include "platform/settings/Setting.h"
#include "platform/time/Scheduler.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>

#include <chrono>
#include <optional>

class DockSettingsWatcher;
class PointerDevice;
class Screens;

// The ModifierFlag set a reveal-key text names ("Option, Command"); 0 for none.
quint64 parseModifierFlags(const QString &text);

// Reveals the dock windows when the pointer rests at the dock's edge or the
// reveal keys are held, and hides them when the pointer leaves. Each window
// is hidden, showing, shown or hiding; a show that arrives while the window
// hides cancels the hide, and the other way round. With reveal on hover off
// every window is shown and stays shown.
class RevealController : public QObject {
    Q_OBJECT
public:
    enum class State { Hidden, Showing, Shown, Hiding };
    Q_ENUM(State)

    // `settingsWatcher` tells of the changes of `defaults`.
    RevealController(UserDefaults &defaults, DockSettingsWatcher &settingsWatcher, Scheduler &scheduler,
                     Screens &screens, PointerDevice &pointer, bool customDockSupported, QObject *parent = nullptr);

    // A new window is on screen, hence shown.
    void addWindow(RevealTarget *window);
    void removeWindow(RevealTarget *window);
    State state(const RevealTarget *window) const;
    bool isVisible(const RevealTarget *window) const { return state(window) != State::Hidden; }

    // Both act only while reveal on hover is on; null means every window.
    void showDock(RevealTarget *window = nullptr);
    void hideDock(RevealTarget *window = nullptr);

    void handleMouseMoved(const QPointF &location);
    void handleModifierFlagsChanged(quint64 modifierFlags);
    // Where the window system hears the pointer only over the program's own
    // windows, two more ways to see it: resting on a hidden window's reveal
    // strip for the debounce time reveals the window, however far the dock
    // stands off its edge; leaving a shown window for another application's,
    // where no pass will follow it, hides the window once the debounce time
    // has passed without the pointer coming back.
    void handleRevealStrip(RevealTarget *window, bool entered);
    void handlePointerLeft(RevealTarget *window);
    void setContextMenuCount(int count) { m_contextMenuCount = count; }

private:
    struct Window {
        quint64 id;
        RevealTarget *target;
        State state = State::Shown;
        Scheduler::TaskId completion = 0;
    };

    Window *find(quint64 id);
    Window *find(const RevealTarget *target);
    const Window *find(const RevealTarget *target) const;
    QList<quint64> targets(RevealTarget *window) const;
    RevealAnimation animation() const;
    std::chrono::milliseconds animationDuration() const;
    void animateDockIn(const QList<quint64> &ids);
    void animateDockOut(const QList<quint64> &ids);
    void hideAfterPass(Window &window);
    void revealAfterDelay(std::optional<QRectF> revealRect, quint64 windowId);
    void reveal(Window &window);
    void cancelReveal();
    void showEveryWindowNow();

    Scheduler &m_scheduler;
    Screens &m_screens;
    PointerDevice &m_pointer;
    const bool m_supported;

    Setting<bool> m_customDock;
    Setting<QString> m_selectedPosition;
    Setting<double> m_offset;
    Setting<bool> m_onlyRevealOnHover;
    Setting<QString> m_revealModifierKey;
    Setting<double> m_debounceTime;
    Setting<double> m_dockHideShowAnimationDuration;

    QList<Window> m_windows;
    quint64 m_nextWindowId = 1;
    int m_contextMenuCount = 0;
    bool m_isAnimating = false;
    bool m_canHideDock = true;
    bool m_disableMouseDetection = false;
    bool m_isTriggerRevealKeyHeld = false;
    QPointF m_lastProcessedMouseLocation;
    std::optional<QDateTime> m_lastMouseEventTime;
    Scheduler::TaskId m_revealWorkItem = 0;
    Scheduler::TaskId m_stripReveal = 0;
};
