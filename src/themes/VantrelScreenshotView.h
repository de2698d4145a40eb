#pragma once

#include "dock/icons/DockViewServices.h"
#include "dock/view/DockViewMakers.h"

#include <QImage>
#include <QWidget>

#include <memory>

class DockItemFeed;
class DockView;

// A community dock's cover: the user's custom dock, drawn by a real dock
// view, on the grainy background. The dock is laid out in an area of
// 960 × 720 points at `dockAreaScale` 1, at its natural length or, when it
// spans the full width, the area's, never longer than the area; it is drawn
// centred at twice its size at `dockScale` 1.
class VantrelScreenshotView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize finalSize{1920, 1080};
    static constexpr QSizeF baseDockAreaSize{640, 360};

    // Without a custom dock on this system only the background is drawn.
    VantrelScreenshotView(double dockScale, double dockAreaScale, const DockViewServices &services,
        const DockViewMakers &views, bool customDockSupported, QWidget *parent = nullptr);
    ~VantrelScreenshotView() override;

    // The dock's services for a still picture: no timers, animations,
    // sounds or hover labels.
    static DockViewServices coverServices(DockViewServices dock);

    QSizeF dockAreaSize() const;
    // Where the dock is drawn in the composition, scaling included; empty
    // where this system has no custom dock.
    QRectF dockRect() const;
    DockView *dock() const { return m_dock.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_dockScale;
    double m_dockAreaScale;
    // The dock's items as the services' sources hold them now.
    std::unique_ptr<DockItemFeed> m_items;
    // Drawn scaled in paintEvent rather than laid out as a child.
    std::unique_ptr<DockView> m_dock;
};

// `view` drawn into a width × height image, one pixel per point, centred:
// a smaller image shows the view's middle, unscaled.
QImage renderViewToImage(QWidget &view, int width, int height);
