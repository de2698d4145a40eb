#include "kit/controls/FocusRing.h"

#include "platform/look/Palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>

namespace {

const char *const radiusProperty = "focusRingRadius";
constexpr qreal defaultRadius = 6;

// The ring's frame: as far outside the control as the ring reaches, drawn
// above the control's siblings, and whole (the frame is clear where the ring
// is not, so no mask has to cut the control out of it).
class RingStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return FocusRing::gap + FocusRing::lineWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint == SH_FocusFrame_Mask)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Puts a ring around every control the keyboard gives the focus to, and takes
// it away with every other move of the focus. The ring lives in the window of
// its control and goes with it; the next one is made when it is needed.
class FocusTracker : public QObject {
public:
    explicit FocusTracker(QObject *parent)
        : QObject(parent)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            focusMoved(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    void focusMoved(QWidget *control, Qt::FocusReason reason)
    {
        // A window coming back keeps the ring it had.
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason
            || (reason == Qt::ActiveWindowFocusReason && control->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        if (!keyboard || !(control->focusPolicy() & Qt::TabFocus) || control->isWindow()) {
            if (m_ring)
                m_ring->setWidget(nullptr);
            return;
        }
        if (!m_ring)
            m_ring = new FocusRing(control->window());
        m_ring->setWidget(control);
        m_ring->update();
    }

    QPointer<FocusRing> m_ring;
};

} // namespace

FocusRing::FocusRing(QWidget *parent)
    : QFocusFrame(parent)
{
    auto *style = new RingStyle;
    style->setParent(this);
    setStyle(style);
    hide();
}

void FocusRing::install()
{
    static QPointer<QObject> tracker;
    if (tracker || !qApp)
        return;
    tracker = new FocusTracker(qApp);
    qApp->installEventFilter(tracker);
}

void FocusRing::setCornerRadius(QWidget *control, qreal radius)
{
    control->setProperty(radiusProperty, radius);
}

QColor FocusRing::colour()
{
    return Palette::color(QStringLiteral("SystemBlue"));
}

void FocusRing::paintEvent(QPaintEvent *)
{
    const QWidget *control = widget();
    if (!control)
        return;
    const QVariant given = control->property(radiusProperty);
    const qreal controlRadius = given.isValid() ? given.toReal() : defaultRadius;
    const qreal radius = (controlRadius < 0 ? control->height() / 2.0 : controlRadius) + gap + lineWidth / 2.0;
    const qreal inset = lineWidth / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.strokePath(ring, QPen(colour(), lineWidth));
}
