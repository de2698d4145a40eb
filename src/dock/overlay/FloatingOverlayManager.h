#pragma once

#include "dock/overlay/HoverLabel.h"
#include "platform/time/Scheduler.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class AnimatedValue;
class HoverLabelWindow;

// Shows the one hover label of the process over the dock icons. A label fades
// in for 0.1 s while it slides 10 points into place; a hide is immediate and
// cancels whatever of the show is still pending, so no label is left behind.
// The cleared window is unmapped a second after the hide, unless a label
// came back into it.
class FloatingOverlayManager : public QObject {
    Q_OBJECT
public:
    enum class LabelState { Hidden, FadingIn, Shown };

    // The displays' frames in Qt's global coordinates.
    using Displays = std::function<QList<QRect>()>;

    // The window is set up on the next turn of the event loop. `displays`
    // defaults to Qt's screens.
    explicit FloatingOverlayManager(Scheduler &scheduler, bool animated = true, Displays displays = {},
                                    QObject *parent = nullptr);
    ~FloatingOverlayManager() override;

    void setupOverlayWindow();
    // Centres the label on (x, y), global coordinates, within the display
    // there. Shows nothing until the window is set up, and nothing off the displays.
    void showHoverLabel(const HoverLabel &content, double x, double y, std::optional<double> hideAfter,
                        bool interactive);
    void hideOverlay();

    LabelState labelState() const { return m_state; }
    // The label on screen, or nullopt while hidden.
    std::optional<HoverLabel> visibleLabel() const;
    const HoverLabelWindow *overlayWindow() const { return m_window.get(); }

private:
    void cancelPending();

    Scheduler &m_scheduler;
    Displays m_displays;
    std::unique_ptr<HoverLabelWindow> m_window;
    AnimatedValue *m_appearance;
    LabelState m_state = LabelState::Hidden;
    std::optional<Scheduler::TaskId> m_commit;
    std::optional<Scheduler::TaskId> m_autoHide;
    std::optional<Scheduler::TaskId> m_unmap;
};
