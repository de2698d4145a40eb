/*
 * Draws the cover picture of a community dock: a still copy of the user's custom dock painted,
 * scaled, over a background image cropped to fill the widget. The constructor builds a feed of the
 * dock's items and a dock view that is never shown on screen, and sizes the dock once to fit its
 * area. Each paint then draws that view through a scaled painter. renderViewToImage renders any
 * widget, unscaled and centred, into an image of a chosen size.
 */
#include "themes/VantrelScreenshotView.h"

#include "dock/model/DockItemFeed.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"

#include <QPainter>

#include <algorithm>

namespace {

const QImage &grainyBackground()
{
    // Loaded from the Qt resources once, on the first call, and shared by every view afterwards.
    static const QImage image(QStringLiteral(":/images/GrainyBackground.jpg"));
    return image;
}

// The part of `image` that fills `target` with its aspect ratio kept.
QRectF fillSource(const QImage &image, const QSizeF &target)
{
    // The smaller ratio keeps the cropped region inside the image. For a 3000 × 2000 image and a
    // 1920 × 1080 target, the scale is min(1.5625, 1.85) = 1.5625, which crops 3000 × 1687.5
    // starting at (0, 156.25).
    const double scale = std::min(image.width() / target.width(), image.height() / target.height());
    const QSizeF cropped = target * scale;
    return QRectF(QPointF((image.width() - cropped.width()) / 2, (image.height() - cropped.height()) / 2), cropped);
}

} // namespace

VantrelScreenshotView::VantrelScreenshotView(double dockScale, double dockAreaScale, const DockViewServices &services,
    const DockViewMakers &views, bool customDockSupported, QWidget *parent)
    : QWidget(parent)
    , m_dockScale(dockScale)
    , m_dockAreaScale(dockAreaScale)
{
    setFixedSize(finalSize);
    // m_items and m_dock stay null here, and dockRect and paintEvent check for that.
    if (!customDockSupported)
        return;

    m_items = std::make_unique<DockItemFeed>(services.sources(), *services.folders, *services.settingsWatcher);
    m_dock = std::make_unique<DockView>(services, m_items.get(), DockItemViewFactory::make(views.itemViews),
                                        DockPartFactory::make(views.parts));
    // The view is only ever painted through render(), so it must never show up as a window of its
    // own.
    m_dock->setAttribute(Qt::WA_DontShowOnScreen);
    const QSizeF area = dockAreaSize();
    const bool fullWidth = Setting<bool>(Keys::customDockFullWidth, *services.defaults)();
    QSize size = m_dock->sizeHint();
    // Only the dock's length is clamped to the area; its thickness keeps the size hint.
    if (m_dock->isVertical())
        size.setHeight(fullWidth ? int(area.height()) : std::min(size.height(), int(area.height())));
    else
        size.setWidth(fullWidth ? int(area.width()) : std::min(size.width(), int(area.width())));
    m_dock->resize(size);
}

VantrelScreenshotView::~VantrelScreenshotView() = default;

DockViewServices VantrelScreenshotView::coverServices(DockViewServices dock)
{
    dock.mode = DockViewServices::Mode::Still;
    dock.sounds = nullptr;
    dock.overlay = nullptr;
    return dock;
}

QSizeF VantrelScreenshotView::dockAreaSize() const
{
    // At dockAreaScale 1 this gives 640 × 1.5 by 360 × 2, which is 960 × 720.
    return {baseDockAreaSize.width() * m_dockAreaScale * 1.5, baseDockAreaSize.height() * m_dockAreaScale * 2};
}

QRectF VantrelScreenshotView::dockRect() const
{
    if (!m_dock)
        return {};
    // A 620 × 65 dock at dockScale 1 is drawn 1240 × 130 and centred at (960, 540), so it starts
    // at (340, 475).
    const QSizeF drawn = QSizeF(m_dock->size()) * (m_dockScale * 2);
    const QPointF centre = QRectF(rect()).center();
    return {centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn};
}

void VantrelScreenshotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage &background = grainyBackground();
    painter.drawImage(QRectF(rect()), background, fillSource(background, size()));
    if (!m_dock)
        return;

    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF target = dockRect();
    painter.translate(target.topLeft());
    // Translating and scaling by the same factor as dockRect makes the dock land exactly on that
    // rectangle.
    painter.scale(m_dockScale * 2, m_dockScale * 2);
    // Passing only DrawChildren leaves out the view's own window background, so the grainy image
    // shows through.
    m_dock->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

QImage renderViewToImage(QWidget &view, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The image is already transparent, so a painter that fails to start still returns a blank
    // image of the asked size.
    if (!painter.isActive())
        return image;
    // A view larger than the image gives a negative offset: 1920 × 1080 into 800 × 600 starts at
    // (-560, -240).
    const QPoint offset((width - view.width()) / 2, (height - view.height()) / 2);
    view.render(&painter, offset);
    return image;
}
