/*
 * Draws a PopoverState's popover as an overlay layer covering its host widget. The inner Box is
 * placed from the state's position and size and holds the state's content widget. BoxEffect paints
 * shadow and border and scales the box about its centre, easing to each new target with a
 * QVariantAnimation. sync runs on every state change. The event filter keeps the layer at the
 * host's size and above children added later. A press on the layer outside the box hides the
 * popover.
 */
#include "kit/PopoverHost.h"

#include "kit/PopoverState.h"
#include "kit/ScaleFromPixelAnchor.h"
#include "kit/SoftShadow.h"
#include "platform/Appearance.h"
#include "platform/Palette.h"

#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal cornerRadius = 8;
constexpr qreal shadowRadius = 12;
const QPointF shadowOffset(0, 6);

// How far the box's shadow reaches beyond it, with a pixel to spare.
qreal shadowReach()
{
    return SoftShadow::reach(shadowRadius, shadowOffset) + 1;
}

} // namespace

// The box: the list on the dropdown background, taking the clicks that land
// between its rows so that they do not dismiss it.
class PopoverHost::Box : public QWidget {
public:
    explicit Box(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    void setContent(QWidget *content)
    {
        if (content == m_content)
            return;
        // The state deletes a replaced list later; until then it must not show beside the new one.
        if (m_content && m_content->parentWidget() == this) {
            layout()->removeWidget(m_content);
            m_content->hide();
        }
        m_content = content;
        // show() undoes the hide a replaced list got above, should that same widget come back.
        if (m_content) {
            layout()->addWidget(m_content);
            m_content->show();
        }
    }

    int contentHeight(int width) const
    {
        if (!m_content)
            return 0;
        // As a layout would size it: its hint, within its minimum and maximum.
        const QWidgetItem item(m_content);
        // Content whose height depends on width, such as wrapped text, is asked at the box width;
        // otherwise its size hint decides.
        return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(rect(), cornerRadius, cornerRadius);
        painter.fillPath(shape, Palette::color(QStringLiteral("DropdownBackground")));
    }

    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    QPointer<QWidget> m_content;
};

// Draws the box with its shadow and border, scaled about its centre. Being a
// graphics effect, it changes only the drawing: the rows stay live widgets
// that keep the keyboard while the box grows.
class PopoverHost::BoxEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    qreal scale() const { return m_scale; }
    void setScale(qreal scale)
    {
        m_scale = scale;
        update();
    }

    // Grows the rect by the shadow's reach on every side, so the shadow drawn outside the box is
    // not clipped.
    QRectF boundingRectFor(const QRectF &rect) const override
    {
        const qreal reach = shadowReach();
        return rect.adjusted(-reach, -reach, reach, reach);
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        // NoPad gives a pixmap exactly the box's size; offset is where it sits in logical
        // coordinates.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        // deviceIndependentSize divides out the device pixel ratio, so the rect is in logical
        // units on high-density screens.
        const QRectF box(offset, pixmap.deviceIndependentSize());
        const bool dark = Appearance::isDark();

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Combined with the painter's own transform, so shadow, pixmap and border scale together
        // about the box centre.
        painter->setTransform(ScaleFromPixelAnchor{m_scale, box.center()}.transform(), true);
        // Shadow alpha is 102 of 255 when dark and 38 when light.
        SoftShadow::paint(*painter, box, cornerRadius, QColor(0, 0, 0, dark ? 102 : 38), shadowRadius, shadowOffset);
        painter->drawPixmap(box.topLeft(), pixmap);
        QPainterPath border;
        // Inset by half a pixel so the one-pixel stroke lies on whole pixels just inside the box
        // edge.
        border.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
        painter->strokePath(border, QPen(Palette::color(QStringLiteral("LighterShadow"), dark), 1));
        painter->restore();
    }

private:
    qreal m_scale = 1;
};

PopoverHost::PopoverHost(PopoverState &popover, QWidget *host)
    : QWidget(host)
    , m_popover(&popover)
    , m_box(new Box(this))
    , m_effect(new BoxEffect(m_box))
    , m_scaleAnimation(new QVariantAnimation(this))
    , m_targetScale(popover.scale())
{
    m_box->setGraphicsEffect(m_effect);
    m_effect->setScale(m_targetScale);
    m_popover->setHost(host);
    // The filter follows the host's resizes and children added to it.
    host->installEventFilter(this);
    setGeometry(host->rect());
    connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_effect->setScale(value.toReal()); });
    connect(m_popover, &PopoverState::changed, this, &PopoverHost::sync);
    sync();
}

PopoverHost::~PopoverHost()
{
    if (!m_popover)
        return;
    // The content belongs to the popover state and outlives this layer.
    if (QWidget *content = m_popover->content(); content && content->parentWidget() == m_box)
        content->setParent(nullptr);
    // The host is cleared only if it is still this layer's parent, so a state already moved to
    // another host keeps that host.
    if (m_popover->host() == parentWidget())
        m_popover->setHost(nullptr);
}

// A set height overrides the content's own; nullopt returns to the content-derived height.
void PopoverHost::setContentHeight(std::optional<int> height)
{
    m_contentHeight = height;
    sync();
}

QRect PopoverHost::boxGeometry() const
{
    return m_box->geometry();
}

qreal PopoverHost::drawnScale() const
{
    return m_effect->scale();
}

void PopoverHost::setPassesClicksOutsideBox(bool passes)
{
    m_passesClicksOutsideBox = passes;
    updateMask();
}

void PopoverHost::sync()
{
    if (!m_popover) {
        hide();
        return;
    }
    m_box->setContent(m_popover->content());
    // layoutBox must precede updateMask, which reads the box geometry.
    animateScale();
    layoutBox();
    updateMask();
    if (m_popover->isPresented()) {
        // raise before show keeps the layer above the host's other children.
        raise();
        show();
    } else {
        // Whatever the shrink had left to draw ends with the box.
        m_scaleAnimation->stop();
        m_effect->setScale(m_targetScale);
        hide();
    }
}

void PopoverHost::animateScale()
{
    const qreal target = m_popover->scale();
    // An unchanged target returns early, so repeated syncs leave a running animation alone.
    if (target == m_targetScale)
        return;
    m_targetScale = target;
    m_scaleAnimation->stop();
    const auto transition = m_popover->scaleTransition();
    // Without a transition, with a zero duration or while hidden, the scale jumps to the target.
    if (!transition || transition->duration.count() <= 0 || !m_popover->isPresented()) {
        m_effect->setScale(target);
        return;
    }
    // Starting from the drawn scale lets a new target continue mid-way, e.g. 0.95 toward 1,
    // retargeted to 0.9, animates 0.95 to 0.9.
    m_scaleAnimation->setStartValue(m_effect->scale());
    m_scaleAnimation->setEndValue(target);
    m_scaleAnimation->setEasingCurve(transition->curve);
    m_scaleAnimation->setDuration(int(transition->duration.count()));
    m_scaleAnimation->start();
}

void PopoverHost::layoutBox()
{
    const QSizeF size = m_popover->size();
    const int width = qRound(size.width());
    // The content height applies only when no fixed height was set.
    const int height = m_contentHeight.value_or(m_box->contentHeight(width));
    const QPointF centre = m_popover->position() + QPointF(size.width(), size.height()) / 2;
    // The box is centred on the state's rectangle, so a differing height grows both ways. Position
    // (100,50), size 200×40 and height 60 give centre (200,70) and box (100,40,200,60).
    m_box->setGeometry(QRectF(centre.x() - width / 2.0, centre.y() - height / 2.0, width, height).toRect());
}

void PopoverHost::updateMask()
{
    // With no mask the layer takes every press over the host; a mask of box plus shadow lets
    // presses elsewhere reach the widgets below.
    if (!m_passesClicksOutsideBox) {
        clearMask();
        return;
    }
    // Rounded up so that the mask never cuts a fractional shadow edge.
    const int reach = int(std::ceil(shadowReach()));
    setMask(QRegion(boxGeometry().adjusted(-reach, -reach, reach, reach)));
}

bool PopoverHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded && isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverHost::mousePressEvent(QMouseEvent *event)
{
    // Presses inside the box are accepted by Box, so only presses outside it arrive here.
    // Accepting keeps them from reaching the host.
    event->accept();
    if (m_popover)
        m_popover->hidePopover();
}
