/*
 * Drives the single hover-label window. The window is made lazily, once a primary screen exists.
 * Shows and hides go through three scheduler tasks (commit, auto-hide, unmap), and each new show
 * or hide cancels all three first. An AnimatedValue feeds the window its appearance progress, and
 * the state moves Hidden, FadingIn, Shown.
 */
#include "dock/overlay/FloatingOverlayManager.h"

#include "dock/geometry/AnimatedValue.h"
#include "dock/overlay/HoverLabelWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

using namespace std::chrono_literals;

namespace {

QList<QRect> qtDisplays()
{
    QList<QRect> frames;
    for (const QScreen *screen : QGuiApplication::screens())
        frames.append(screen->geometry());
    return frames;
}

} // namespace

FloatingOverlayManager::FloatingOverlayManager(Scheduler &scheduler, bool animated, Displays displays, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_displays(displays ? std::move(displays) : Displays(qtDisplays))
    , m_appearance(new AnimatedValue(0, animated, this))
{
    // Each animation step goes to the window; steps before the window exists are dropped.
    connect(m_appearance, &AnimatedValue::valueChanged, this, [this] {
        if (m_window)
            m_window->setAppearance(m_appearance->value());
    });
    // The first setup runs from the scheduler; with no primary screen it reschedules itself every
    // 500 ms until one appears.
    m_scheduler.singleShot(0ms, this, [this] { setupOverlayWindow(); });
}

FloatingOverlayManager::~FloatingOverlayManager() = default;


void FloatingOverlayManager::setupOverlayWindow()
{
    if (m_window)
        return;
    if (!QGuiApplication::primaryScreen()) {
        std::cout << "FloatingOverlayManager: No NSScreen available yet. Will retry." << std::endl;
        m_scheduler.singleShot(500ms, this, [this] { setupOverlayWindow(); });
        return;
    }
    m_window = std::make_unique<HoverLabelWindow>();
}

void FloatingOverlayManager::showHoverLabel(const HoverLabel &content, double x, double y,
                                            std::optional<double> hideAfter, bool interactive)
{
    // A show before the window exists only starts setup; that label is dropped, not replayed.
    if (!m_window) {
        setupOverlayWindow();
        return;
    }
    cancelPending();

    const QPointF centre(x, y);
    const QList<QRect> displays = m_displays();
    // The centre is rounded to a whole point, and the first frame holding it wins where displays
    // overlap.
    const auto display = std::find_if(displays.begin(), displays.end(),
                                      [&centre](const QRect &frame) { return frame.contains(centre.toPoint()); });
    m_window->present(content, centre, display != displays.end() ? *display : QRect(), interactive);
    // The appearance restarts from 0 even when the same label is already up.
    m_appearance->jumpTo(0);
    m_state = LabelState::FadingIn;
    // A label for a point off every display stays off screen.
    if (display != displays.end())
        m_window->show();
    else
        m_window->hide();
    // A fade drawn on black where no compositor runs would darken the label.
    if (m_window->isShaped())
        m_appearance->jumpTo(1);
    else
        m_appearance->easeTo(1, 0.1);

    // At 110 ms, just past the 0.1 s ease, the label is marked Shown and set to full appearance,
    // whatever the ease reached.
    m_commit = m_scheduler.singleShot(110ms, this, [this] {
        m_commit.reset();
        m_state = LabelState::Shown;
        m_appearance->jumpTo(1);
    });
    if (hideAfter && std::isfinite(*hideAfter)) {
        // hideAfter is clamped to 0 to 86400 seconds: 2.5 gives 2500 ms and -1 gives a 0 ms task.
        // NaN and infinity set no auto-hide.
        const auto delay = std::chrono::milliseconds(qint64(std::clamp(*hideAfter, 0.0, 86400.0) * 1000));
        m_autoHide = m_scheduler.singleShot(delay, this, [this] {
            m_autoHide.reset();
            hideOverlay();
        });
    }
}

void FloatingOverlayManager::hideOverlay()
{
    if (!m_window)
        return;
    cancelPending();
    m_appearance->jumpTo(0);
    m_state = LabelState::Hidden;
    // A window that lets the pointer through stays mapped, clear, a moment:
    // the pointer moving along the dock shows the next label in it, without
    // the window system's round trips of an unmap and a map for every icon.
    // A shaped window would show its outline black while clear.
    if (!m_window->testAttribute(Qt::WA_TransparentForMouseEvents) || m_window->isShaped()) {
        // An interactive window, or a shaped one, is unmapped at once.
        m_window->hide();
        return;
    }
    // A show within this second cancels the unmap through cancelPending.
    m_unmap = m_scheduler.singleShot(1s, this, [this] {
        m_unmap.reset();
        m_window->hide();
    });
}

std::optional<HoverLabel> FloatingOverlayManager::visibleLabel() const
{
    // After the delayed unmap, or between the hide and the unmap, no label counts as visible.
    if (m_state == LabelState::Hidden || !m_window || !m_window->isVisible())
        return std::nullopt;
    return m_window->label();
}

void FloatingOverlayManager::cancelPending()
{
    if (m_commit)
        m_scheduler.cancel(*m_commit);
    if (m_autoHide)
        m_scheduler.cancel(*m_autoHide);
    if (m_unmap)
        m_scheduler.cancel(*m_unmap);
    m_commit.reset();
    m_autoHide.reset();
    m_unmap.reset();
}
