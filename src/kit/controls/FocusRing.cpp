#include "kit/controls/FocusRing.h"

#include "platform/look/Palette.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMargins>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>

namespace {

const char *const radiusProperty = "focusRingRadius";
const char *const insetProperty = "focusRingInset";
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
        // A window coming back keeps the ring it had, and so does the control
        // a popup list gives the focus back to as it closes.
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason
            || (reason == Qt::ActiveWindowFocusReason && control->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            || (reason == Qt::PopupFocusReason && control == m_ringed);
        if (!keyboard || !(control->focusPolicy() & Qt::TabFocus) || control->isWindow()) {
            if (m_ring)
                m_ring->setWidget(nullptr);
            if (reason == Qt::MouseFocusReason)
                m_ringed = nullptr;
            return;
        }
        if (!m_ring)
            m_ring = new FocusRing(control->window());
        m_ring->setWidget(control);
        m_ring->update();
        m_ringed = control;
    }

    QPointer<FocusRing> m_ring;
    // The control the keyboard last ringed, until a click moves the focus.
    QPointer<QWidget> m_ringed;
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

void FocusRing::setOutline(QWidget *control, const QMargins &inset, qreal radius)
{
    control->setProperty(insetProperty, QVariant::fromValue(inset));
    setCornerRadius(control, radius);
}

QColor FocusRing::colour()
{
    return Palette::color(QStringLiteral("SystemBlue"));
}

// Qt's frame hides while its control lies outside the view it is scrolled in,
// and shows again only when the control itself is shown: a scroll view that
// brings the control into sight after the focus came (as Tab does) moves it,
// and the ring shows wherever it is in sight.
bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    const bool filtered = QFocusFrame::eventFilter(watched, event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        const bool inSight
            = widget() && widget()->isVisible() && parentWidget() && parentWidget()->rect().intersects(geometry());
        if (inSight && isHidden()) {
            raise();
            show();
        }
    }
    return filtered;
}

QRectF FocusRing::line() const
{
    const QWidget *control = widget();
    const QMargins outline = control ? control->property(insetProperty).value<QMargins>() : QMargins();
    const qreal inset = lineWidth / 2.0;
    return QRectF(rect()).marginsRemoved(QMarginsF(outline)).adjusted(inset, inset, -inset, -inset);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    const QWidget *control = widget();
    if (!control)
        return;
    const QVariant given = control->property(radiusProperty);
    const QRectF line = this->line();
    const qreal controlRadius = given.isValid() ? given.toReal() : defaultRadius;
    const qreal outlineHeight = line.height() - 2 * gap - lineWidth;
    const qreal radius = (controlRadius < 0 ? outlineHeight / 2.0 : controlRadius) + gap + lineWidth / 2.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(line, radius, radius);
    painter.strokePath(ring, QPen(colour(), lineWidth));
}
