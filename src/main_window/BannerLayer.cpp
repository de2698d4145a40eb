#include "main_window/BannerLayer.h"

#include "items/ProductSite.h"
#include "kit/style/SoftShadow.h"
#include "main_window/BannerCard.h"
#include "main_window/FadeEffect.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/look/Palette.h"
#include "platform/system/FreedMemory.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int transitionMs = 600;
constexpr qreal dimming = 0.3;
constexpr int sideMargin = 16;
constexpr int topMargin = 20;
constexpr qreal cardRadius = 16;
constexpr qreal shadowRadius = 10;
const QPointF shadowOffset(0, 5);
// The lines of the dimming filled at once.
constexpr int dimBand = 64;
// Room around the card for its shadow in the shadow's picture.
const int shadowMargin = int(std::ceil(SoftShadow::reach(shadowRadius, shadowOffset)));

} // namespace

BannerLayer::BannerLayer(QWidget *parent)
    : QWidget(parent)
    , m_card(new BannerCard(this))
    , m_cardFade(new FadeEffect(m_card))
    , m_transition(new QVariantAnimation(this))
{
    m_transition->setDuration(transitionMs);
    m_transition->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_transition, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &value) { setProgress(value.toReal()); });
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        setMoving(false);
        if (!m_presented)
            hide();
    });
    connect(m_card, &BannerCard::tapped, this, &BannerLayer::cardTapped);
    connect(m_card, &BannerCard::closeClicked, this, &BannerLayer::dismissRequested);
    setBanner(m_banner);
    setProgress(0);
    hide();
}

void BannerLayer::setBanner(Banner banner)
{
    m_banner = banner;
    if (banner == Banner::update) {
        m_card->setContent(QStringLiteral("arrow.up.circle.fill"), QStringLiteral("SystemBlue"),
            QStringLiteral("New Update Available!"),
            QStringLiteral("Download the latest version of Vantrel at ") + ProductSite::home().host());
    } else {
        m_card->setContent(QStringLiteral("sparkles"), QStringLiteral("SystemOrange"),
            QStringLiteral("Show Off Your Dock Setup!"),
            QStringLiteral("Publish your dock to inspire the community and get featured on our "
                           "homepage!"));
    }
    m_cardFade->refreshPicture();
    layoutCard();
}

void BannerLayer::setPresented(bool presented)
{
    if (presented == m_presented)
        return;
    m_presented = presented;
    // Leaving, it no longer takes clicks: they reach the window at once.
    setAttribute(Qt::WA_TransparentForMouseEvents, !presented);
    if (presented)
        show();
    m_transition->stop();
    setMoving(true);
    m_transition->setStartValue(m_progress);
    m_transition->setEndValue(presented ? 1.0 : 0.0);
    m_transition->start();
}

void BannerLayer::refreshBeneath(const QWidget *changed)
{
    if (m_backdrop.isNull())
        return;
    // Painted at the next frame, once the change is laid out and done: a
    // repaint of its own before that would send part of the window.
    m_staleBeneath += QRect(changed->mapTo(parentWidget(), QPoint()) - pos(), changed->size());
}

// Opaque while moving: the widgets beneath are left out of every repaint of
// the layer, which paints their picture itself.
void BannerLayer::setMoving(bool moving)
{
    setAttribute(Qt::WA_OpaquePaintEvent, moving);
    if (moving || m_backdrop.isNull())
        return;
    m_backdrop = QPixmap();
    // The picture was the size of the window: its pages are not kept for the next move.
    FreedMemory::release();
    // What changed beneath while the picture stood in for it: the layer, no
    // longer opaque, lets Qt repaint every widget beneath it.
    WindowSystem::markChanged(this);
}

// The parent and its children below this layer, as they paint themselves.
QPixmap BannerLayer::grabBeneath() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    paintBeneath(picture, rect());
    return picture;
}

// Paints `region` of `picture` anew with what lies beneath this layer there.
void BannerLayer::paintBeneath(QPixmap &picture, const QRegion &region) const
{
    {
        // Opaque, as the window is: drawn each frame by a plain copy.
        QPainter painter(&picture);
        painter.setClipRegion(region);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // Each widget renders the part of `region` it holds, from that part's corner.
    const auto renderPart = [&](QWidget *widget, const QRegion &part, QWidget::RenderFlags flags) {
        if (!part.isEmpty())
            widget->render(
                &picture, part.boundingRect().topLeft() + widget->mapTo(parent, QPoint()) - pos(), part, flags);
    };
    renderPart(parent, region.translated(pos()) & parent->rect(), QWidget::DrawWindowBackground);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            renderPart(widget, region.translated(pos() - widget->pos()) & widget->rect(), QWidget::DrawChildren);
    }
}

void BannerLayer::setProgress(qreal progress)
{
    m_progress = progress;
    m_cardFade->setOpacity(progress);
    placeCard();
    // The layer covers all of the window but its menu bar, which is painted
    // again with each frame so that Qt sends the window whole.
    if (isVisible())
        WindowSystem::markChanged(this);
}

void BannerLayer::layoutCard()
{
    const int width = std::max(0, this->width() - 2 * sideMargin);
    m_card->resize(width, m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height());
    m_shadow = QPixmap();
    placeCard();
}

// Only the card's height, laid out once for its text, moves it: a frame lays out nothing.
void BannerLayer::placeCard()
{
    // Out of sight, shadow and all, above the top edge when gone.
    const qreal hidden = topMargin + m_card->height() + SoftShadow::reach(shadowRadius, shadowOffset);
    m_card->move(sideMargin, qRound(topMargin - hidden * (1 - m_progress)));
}

void BannerLayer::changeEvent(QEvent *event)
{
    // New colours, beneath the layer and on the card.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        m_backdrop = QPixmap();
        m_cardFade->refreshPicture();
        m_shadow = QPixmap();
    }
    QWidget::changeEvent(event);
}

void BannerLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        if (m_backdrop.isNull())
            m_backdrop = grabBeneath();
        else if (!m_staleBeneath.isEmpty())
            paintBeneath(m_backdrop, m_staleBeneath);
        m_staleBeneath = QRegion();
        painter.drawPixmap(0, 0, m_backdrop);
    }
    // In bands: Qt hands a fill of more lines to its thread pool in pieces,
    // and waking the pool each frame cost more than this fill itself.
    const QColor dim = QColor::fromRgbF(0, 0, 0, float(dimming * m_progress));
    for (int top = 0; top < height(); top += dimBand)
        painter.fillRect(QRect(0, top, width(), dimBand), dim);
    if (m_shadow.isNull())
        m_shadow = cardShadow();
    painter.setOpacity(m_progress);
    painter.drawPixmap(m_card->pos() - QPoint(shadowMargin, shadowMargin), m_shadow);
}

// The card's shadow at full strength, drawn at the banner's opacity: its ten
// outlines, filled anew each frame, were an eighth of a frame's work.
QPixmap BannerLayer::cardShadow() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture((m_card->size() + QSize(2 * shadowMargin, 2 * shadowMargin)) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QColor shadow = Palette::color(QStringLiteral("Shadow"));
    shadow.setAlphaF(shadow.alphaF() * 0.1f);
    SoftShadow::paint(painter, QRectF(QPointF(shadowMargin, shadowMargin), m_card->size()), cardRadius, shadow,
        shadowRadius, shadowOffset);
    return picture;
}

void BannerLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BannerLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit dismissRequested();
}

void BannerLayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop = QPixmap();
    layoutCard();
}
