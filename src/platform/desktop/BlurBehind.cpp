#include "platform/desktop/BlurBehind.h"

#include "platform/x11/X11BlurBehind.h"
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

namespace BlurBehind {

void set(QWidget *window, const std::optional<QRegion> &region)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *atoms = X11Connection::shared();
    if (!x11 || !atoms || !window->testAttribute(Qt::WA_WState_Created))
        return;
    std::optional<QList<QRect>> rects;
    if (region && !region->isEmpty()) {
        // The server counts device pixels.
        const qreal ratio = window->devicePixelRatioF();
        rects.emplace();
        for (const QRect &rect : *region)
            rects->append(QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect());
    }
    X11BlurBehind::setRegion(x11->connection(), *atoms, quint32(window->winId()), rects);
}

} // namespace BlurBehind
