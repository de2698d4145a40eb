#include "kit/popovers/PopoverHost.h"

#include "kit/popovers/PopoverState.h"
#include "kit/style/ScaleFromPixelAnchor.h"
#include "kit/style/SoftShadow.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWidgetItem>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal popoverCornerRadius = 8;
constexpr qreal shadowRadius = 12;
const QPointF shadowOffset(0, 6);

// How far the box's shadow reaches beyond it, with a pixel to spare.
qreal shadowReach()
{
    return SoftShadow::reach(shadowRadius, shadowOffset) + 1;
}

QPainterPath boxOutline(const QRectF &rect)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, popoverCornerRadius, popoverCornerRadius);
    return shape;
}

// The box's border, over the list: a list's square scroll bar would cover it.
class BoxBorder : public QWidget {
public:
    explicit BoxBorder(QWidget *box)
        : QWidget(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(boxOutline(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)),
            QPen(Palette::color(QStringLiteral("LighterShadow"), Appearance::isDark()), 1));
    }
};

} // namespace

// The box: the list on the dropdown background inside its border, taking the
// clicks that land between its rows so that they do not dismiss it. The list
// is clipped to the box's rounded shape.
class PopoverHost::Box : public QWidget {
public:
    explicit Box(QWidget *parent)
        : QWidget(parent)
        , m_border(new BoxBorder(this))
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
        if (m_content) {
            layout()->addWidget(m_content);
            m_content->show();
        }
        m_border->raise();
    }

    int contentHeight(int width) const
    {
        if (!m_content)
            return 0;
        // As a layout would size it: its hint, within its minimum and maximum.
        const QWidgetItem item(m_content);
        return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(boxOutline(rect()), Palette::color(QStringLiteral("DropdownBackground")));
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_border->setGeometry(rect());
        setMask(QRegion(boxOutline(rect()).toFillPolygon().toPolygon()));
    }

    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    BoxBorder *m_border;
    QPointer<QWidget> m_content;
};

PopoverHost::PopoverHost(PopoverState &popover, QWidget *host)
    : QWidget(host)
    , m_popover(&popover)
    , m_box(new Box(this))
    , m_scaleAnimation(new QVariantAnimation(this))
    , m_targetScale(popover.scale())
    , m_drawnScale(m_targetScale)
{
    m_popover->setHost(host);
    host->installEventFilter(this);
    setGeometry(host->rect());
    connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setDrawnScale(value.toReal()); });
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
    if (m_popover->host() == parentWidget())
        m_popover->setHost(nullptr);
}

void PopoverHost::setContentHeight(std::optional<int> height)
{
    m_contentHeight = height;
    sync();
}

QRect PopoverHost::boxGeometry() const
{
    return m_boxFrame;
}

qreal PopoverHost::drawnScale() const
{
    return m_drawnScale;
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
    layoutBox();
    animateScale();
    updateMask();
    if (m_popover->isPresented()) {
        raise();
        show();
        placeBox();
    } else {
        // Whatever the shrink had left to draw ends with the box.
        m_scaleAnimation->stop();
        setDrawnScale(m_targetScale);
        hide();
    }
}

void PopoverHost::animateScale()
{
    const qreal target = m_popover->scale();
    if (target == m_targetScale)
        return;
    m_targetScale = target;
    m_scaleAnimation->stop();
    const auto transition = m_popover->scaleTransition();
    if (!transition || transition->duration.count() <= 0 || !m_popover->isPresented()) {
        setDrawnScale(target);
        return;
    }
    m_scaleAnimation->setStartValue(m_drawnScale);
    m_scaleAnimation->setEndValue(target);
    m_scaleAnimation->setEasingCurve(transition->curve);
    m_scaleAnimation->setDuration(int(transition->duration.count()));
    m_scaleAnimation->start();
}

void PopoverHost::layoutBox()
{
    const QSizeF size = m_popover->size();
    const int width = qRound(size.width());
    const int height = m_contentHeight.value_or(m_box->contentHeight(width));
    const QPointF centre = m_popover->position() + QPointF(size.width(), size.height()) / 2;
    const QRect box = QRectF(centre.x() - width / 2.0, centre.y() - height / 2.0, width, height).toRect();
    // Every row in reach of the pointer: the box moves inside the host, its
    // top kept in sight when it is taller than the host.
    const QRect room = parentWidget()->rect();
    const QPoint topLeft(std::max(room.left(), std::min(box.left(), room.right() + 1 - width)),
        std::max(room.top(), std::min(box.top(), room.bottom() + 1 - height)));
    m_boxFrame = QRect(topLeft, box.size());
}

// Grown or shrunk, the box is drawn once, from its picture; only at full size
// do its live rows stand in the layer. Away from sight meanwhile, they keep
// the keyboard.
void PopoverHost::setDrawnScale(qreal scale)
{
    m_drawnScale = scale;
    placeBox();
    update();
}

void PopoverHost::placeBox()
{
    if (m_drawnScale == 1 || !m_popover || !m_popover->isPresented()) {
        m_snapshot = {};
        m_box->setGeometry(m_boxFrame);
        return;
    }
    m_box->setGeometry(QRect(QPoint(-m_boxFrame.width() - width(), 0), m_boxFrame.size()));
    // A hidden layer has nothing to draw, and its rows may not be laid out yet.
    m_snapshot = isVisible() ? m_box->grab() : QPixmap();
}

void PopoverHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(ScaleFromPixelAnchor{m_drawnScale, QRectF(m_boxFrame).center()}.transform());
    SoftShadow::paint(painter, m_boxFrame, popoverCornerRadius, QColor(0, 0, 0, Appearance::isDark() ? 102 : 38),
        shadowRadius, shadowOffset);
    if (!m_snapshot.isNull())
        painter.drawPixmap(m_boxFrame.topLeft(), m_snapshot);
}

void PopoverHost::updateMask()
{
    if (!m_passesClicksOutsideBox) {
        clearMask();
        return;
    }
    const int reach = int(std::ceil(shadowReach()));
    setMask(QRegion(boxGeometry().adjusted(-reach, -reach, reach, reach)));
}

bool PopoverHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            layoutBox();
            placeBox();
        }
        else if (event->type() == QEvent::ChildAdded && isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverHost::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_popover)
        m_popover->hidePopover();
}
