#include "kit/controls/KeyEventHandlingView.h"

#include <QKeyEvent>

KeyEventHandlingView::KeyEventHandlingView(KeyHandler onKeyDown, QWidget *parent)
    : QWidget(parent)
    , m_onKeyDown(std::move(onKeyDown))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Asked on the next turn of the event loop, once the view has been placed
    // and shown; a view that is not on screen by then stays without focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool KeyEventHandlingView::event(QEvent *event)
{
    // Tab and Backtab would otherwise move the focus before keyPressEvent.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QWidget::event(event);
}

void KeyEventHandlingView::keyPressEvent(QKeyEvent *event)
{
    if (m_onKeyDown)
        m_onKeyDown(event);
    event->accept();
}
