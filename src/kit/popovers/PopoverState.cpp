#include "kit/popovers/PopoverState.h"

#include <QApplication>

namespace {

using namespace std::chrono_literals;

const PopoverState::Transition grow{QEasingCurve::OutCubic, 200ms};
const PopoverState::Transition shrink{QEasingCurve::InCubic, 50ms};

} // namespace

PopoverState::PopoverState(Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

PopoverState::~PopoverState()
{
    cancelPendingHide();
    delete m_content.data();
}

void PopoverState::cancelPendingHide()
{
    if (m_pendingHide)
        m_scheduler.cancel(*std::exchange(m_pendingHide, std::nullopt));
}

void PopoverState::setPresented(bool presented)
{
    // A newer write wins over the end of an earlier hide, so a list opened
    // within 0.05 s of a hide is not taken away again.
    cancelPendingHide();
    if (!presented) {
        stopPresenting();
        return;
    }
    m_isPresented = true;
    emit changed();
}

// The focus goes back before the host hides the list: hidden with the focus
// in it, the list would pass the focus on to the host's next control.
void PopoverState::stopPresenting()
{
    if (m_isPresented)
        returnFocus();
    m_isPresented = false;
    emit changed();
}

void PopoverState::returnFocus()
{
    QWidget *focus = QApplication::focusWidget();
    const bool inList = focus && m_content && (focus == m_content || m_content->isAncestorOf(focus));
    if (m_opener && (inList || !focus) && m_opener->isVisible() && m_opener->isEnabled())
        m_opener->setFocus(Qt::PopupFocusReason);
}

void PopoverState::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    emit changed();
}

void PopoverState::setSize(QSizeF size)
{
    m_size = size;
    emit changed();
}

void PopoverState::setPosition(QPointF position)
{
    m_position = position;
    emit changed();
}

void PopoverState::setScale(qreal scale, std::optional<Transition> transition)
{
    m_scale = scale;
    m_scaleTransition = std::move(transition);
    emit changed();
}

void PopoverState::scaleUpPopover(std::optional<Transition> transition)
{
    setScale(1.0, std::move(transition));
}

void PopoverState::hidePopover()
{
    setScale(hiddenScale, shrink);
    cancelPendingHide();
    m_pendingHide = m_scheduler.singleShot(50ms, this, [this] {
        m_pendingHide.reset();
        stopPresenting();
    });
}

void PopoverState::present(QWidget *content, QSizeF size, QPointF position)
{
    QWidget *focus = QApplication::focusWidget();
    // A list opened from another list's row gives the focus back where that one would have.
    if (!focus || !m_content || (focus != m_content && !m_content->isAncestorOf(focus)))
        m_opener = focus;
    setContent(content);
    setSize(size);
    setPosition(position);
    setScale(hiddenScale);
    setPresented(true);
    scaleUpPopover(grow);
}

void PopoverState::setHost(QWidget *host)
{
    m_host = host;
}

QRectF PopoverState::frameInHost(const QWidget *widget) const
{
    if (!widget)
        return {};
    const QWidget *reference = m_host && (m_host == widget || m_host->isAncestorOf(widget)) ? m_host.data()
                                                                                            : widget->window();
    return QRectF(widget->mapTo(reference, QPointF(0, 0)), widget->size());
}
