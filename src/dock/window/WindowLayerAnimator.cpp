/*
 * Fades a dock window's opacity and slides its content widget by driving one progress value from 0
 * to 1 with a QVariantAnimation. A window has at most one such animation, found by its object name
 * among the window's direct children. It is stopped before a new one starts or restore() puts the
 * window at rest. A hide starts from the current opacity and position, so a hide that interrupts a
 * show carries on from where the show stopped.
 */
#include "dock/window/WindowLayerAnimator.h"

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// Marks the animations made here, so stopAnimations() touches no other child animation.
const char *const animationName = "vantrel-reveal-animation";

// Where the content sits when slid fully towards the dock's edge, in window coordinates.
QPoint edgeOffset(const RevealAnimation &animation)
{
    // Example: distance 50.4 with vertical and fromLeft gives (-50, 0), a shift to the left.
    const int distance = qRound(animation.distance);
    if (animation.vertical)
        return QPoint(animation.fromLeft ? -distance : distance, 0);
    return QPoint(0, animation.fromTop ? -distance : distance);
}

void stopAnimations(QWidget *window)
{
    const QList<QVariantAnimation *> running =
        window->findChildren<QVariantAnimation *>(QLatin1String(animationName), Qt::FindDirectChildrenOnly);
    for (QVariantAnimation *animation : running) {
        animation->stop();
        // Deleting at once, rather than waiting for the deferred deletion, takes the animation out
        // of the window's children before the next one is made.
        delete animation;
    }
}

// Runs progress 0 → 1 over the duration, ease-in-ease-out.
void run(QWidget *window, QWidget *content, const RevealAnimation &spec, double fromOpacity, double toOpacity,
         QPoint fromOffset, QPoint toOffset)
{
    stopAnimations(window);
    auto *animation = new QVariantAnimation(window);
    animation->setObjectName(QLatin1String(animationName));
    // Seconds to milliseconds: 0.15 becomes 150.
    animation->setDuration(int(spec.duration * 1000.0));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The lambda skips moving the content if that widget is destroyed while the animation runs.
    const QPointer<QWidget> target = content;
    QObject::connect(animation, &QVariantAnimation::valueChanged, window, [=](const QVariant &value) {
        const double progress = value.toDouble();
        // Example: a fade from 0.4 to 0 at progress 0.5 gives opacity 0.2.
        window->setWindowOpacity(fromOpacity + (toOpacity - fromOpacity) * progress);
        if (target)
            target->move(fromOffset + (toOffset - fromOffset) * progress);
    });
    // Gives the window its starting look at once, rather than at the first valueChanged.
    window->setWindowOpacity(fromOpacity);
    if (content)
        content->move(fromOffset);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void WindowLayerAnimator::animateShow(QWidget *window, QWidget *content, const RevealAnimation &animation)
{
    const QPoint start = animation.slide ? edgeOffset(animation) : QPoint();
    run(window, content, animation, 0.0, 1.0, start, QPoint());
}

void WindowLayerAnimator::animateHide(QWidget *window, QWidget *content, const RevealAnimation &animation)
{
    const QPoint now = content ? content->pos() : QPoint();
    const QPoint end = animation.slide ? now + edgeOffset(animation) : now;
    run(window, content, animation, window->windowOpacity(), 0.0, now, end);
}

void WindowLayerAnimator::restore(QWidget *window, QWidget *content)
{
    stopAnimations(window);
    window->setWindowOpacity(1.0);
    if (content)
        content->move(0, 0);
}
